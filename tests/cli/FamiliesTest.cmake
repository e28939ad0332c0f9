# --angle over the families beyond the six fractions, and --library, which
# builds the catalogue from a library folder instead of reading a file.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

set(LIBRARY "${WORK_DIR}/library")
file(MAKE_DIRECTORY "${LIBRARY}/p/48" "${LIBRARY}/p/8")
file(WRITE "${LIBRARY}/p/48/1-4ring2.dat" "0 Ring  2 x 0.25${CRLF}4 16 2 0 0 3 0 0 0 0 3 0 0 2${CRLF}")
file(WRITE "${LIBRARY}/p/48/1-4ring3.dat" "0 Ring  3 x 0.25${CRLF}4 16 3 0 0 4 0 0 0 0 4 0 0 3${CRLF}")
file(WRITE "${LIBRARY}/p/48/1-4ring4.dat" "0 Ring  4 x 0.25${CRLF}4 16 9 0 0 9 0 0 0 0 9 0 0 9${CRLF}")

# The hi-res chain with its stored names, whichever slash --angle is given.
set(HIRES_LIST "1: 2 rings (scaled by 1, 1)\n1 solutions found.\n")
set(HIRES_CODE "0 Solution 1:${CRLF}\
0 -- 48\\1-4ring2.dat    scale by 1          (2 - 3)${CRLF}\
0 -- 48\\1-4ring3.dat    scale by 1          (3 - 4)${CRLF}\
1 16  0 0 0  1 0 0  0 1 0  0 0 1 48\\1-4ring2.dat   ${CRLF}\
1 16  0 0 0  1 0 0  0 1 0  0 0 1 48\\1-4ring3.dat   ${CRLF}${CRLF}")
set(LEFT_OUT "Library: p/48/1-4ring4.dat: its geometry is a ring from 9 to 9, \
its name says ring from 4 to 5; left out\n")
foreach(angle "48/1-4" "48\\1-4")
    string(MAKE_C_IDENTIFIER "${angle}" id)
    expect_run(library_family_${id}
        ARGS --library "${LIBRARY}" --inner 2 --outer 4 --angle "${angle}" --max 2 --ldraw 1
        EXIT 0 STDOUT "${HIRES_LIST}${HIRES_CODE}" STDERR "${LEFT_OUT}")
endforeach()

# A family the catalogue lacks is a bad argument; the reason lists those it has.
expect_run(family_not_in_library
    ARGS --library "${LIBRARY}" --inner 2 --outer 4 --angle 48/4-4
    EXIT 2 STDOUT ""
    STDERR "${LEFT_OUT}halvorn-find: --angle must be one of 1-8, 1-4, 3-8, 2-4, 3-4, 4-4, \
48\\1-4; usage: ${SYNOPSIS}\n")
expect_run(library_and_catalogue
    ARGS --library "${LIBRARY}" --catalogue "${WORK_DIR}/x.txt" --inner 2 --outer 4
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --catalogue and --library cannot be used together; usage: ${SYNOPSIS}\n")

# A library that cannot be scanned leaves the defaults, as a missing file does.
expect_run(missing_library
    ARGS --library "${WORK_DIR}/missing" ${TYPICAL}
    EXIT 0 STDOUT "${TYPICAL_LIST}"
    STDERR "Library: ${WORK_DIR}/missing${SEP}p: no such folder\n")

# The shipped catalogue beside the program holds the real hi-res rings.
expect_run(shipped_hires_ring
    ARGS --inner 9 --outer 10 --angle 48/4-4 --max 1 --text all
    EXIT 0
    STDOUT "1: 1 ring (scaled by 1)
1 solutions found.
   1 : 48\\4-4ring9.dat    scale by 1          (9 - 10)${CRLF}${CRLF}"
    STDERR "")

finish_cases()
