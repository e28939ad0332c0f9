# Chains from the centre (--inner 0), --decimals and --limit over small
# catalogues written here.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

# The 1-16 rings have no centre piece; the 4-4 rings keep their generated
# disc, the 2-4 cones have a con0 of the file's own.
set(CATALOGUE "${WORK_DIR}/Halvorn.txt")
file(WRITE "${CATALOGUE}" "[ring1-16]${CRLF}1-16ring1.dat 1 2${CRLF}${CRLF}\
[centre-cone2-4]${CRLF}2-4con0.dat 0 1${CRLF}")

foreach(kind ring cone)
    if(kind STREQUAL "cone")
        set(flag --cone)
    else()
        set(flag "")
    endif()
    expect_run(no_centre_piece_${kind}
        ARGS --catalogue "${CATALOGUE}" --inner 0 --outer 2 --angle 1-16 ${flag}
        EXIT 2 STDOUT ""
        STDERR "halvorn-find: --inner 0 needs a centre piece, and 1-16 has no ${kind} centre \
piece in the catalogue; usage: ${SYNOPSIS}\n")
endforeach()

# From the centre out to 36 over two hi-res cones and their con0, whole
# scales only: the centre piece comes first in every line and report.
set(CONES "${WORK_DIR}/Cones.txt")
file(WRITE "${CONES}" "[cone48\\4-4]${CRLF}48\\4-4con1.dat 1 2${CRLF}48\\4-4con2.dat 2 3${CRLF}\
${CRLF}[centre-cone48\\4-4]${CRLF}48\\4-4con0.dat 0 1${CRLF}")
expect_run(cones_from_the_centre
    ARGS --catalogue "${CONES}" --angle 48/4-4 --cone --inner 0 --outer 36 --max 3 --decimals 0
         --text 6 --ldraw 6
    EXIT 0
    STDOUT "1: 1 cone (scaled by 36)
2: 2 cones (scaled by 18, 18)
3: 2 cones (scaled by 24, 12)
4: 3 cones (scaled by 9, 9, 18)
5: 3 cones (scaled by 12, 6, 18)
6: 3 cones (scaled by 12, 12, 12)
7: 3 cones (scaled by 16, 8, 12)
7 solutions found.
   6 : 48\\4-4con0.dat     scale by 12         (0 - 12)${CRLF}\
       48\\4-4con1.dat     scale by 12         (12 - 24)${CRLF}\
       48\\4-4con2.dat     scale by 12         (24 - 36)${CRLF}${CRLF}\
0 Solution 6:${CRLF}\
0 -- 48\\4-4con0.dat     scale by 12         (0 - 12)${CRLF}\
0 -- 48\\4-4con1.dat     scale by 12         (12 - 24)${CRLF}\
0 -- 48\\4-4con2.dat     scale by 12         (24 - 36)${CRLF}\
1 16  0 0.333333333333333 0  12 0 0  0 -0.333333333333333 0  0 0 12 48\\4-4con0.dat    ${CRLF}\
1 16  0 0.666666666666667 0  12 0 0  0 -0.333333333333333 0  0 0 12 48\\4-4con1.dat    ${CRLF}\
1 16  0 1 0  12 0 0  0 -0.333333333333333 0  0 0 12 48\\4-4con2.dat    ${CRLF}${CRLF}"
    STDERR "")

# The generated 4-4 disc counts as new. From 1.5 inward with one decimal,
# the rings 2, 4 and 14 scaled 0.5, 0.3 and 0.1 leave 1, 1.2 and 1.4 to the
# disc; ring 1 (0.75) and ring 9 (0.15) need two.
expect_run(generated_disc_needs_new
    ARGS --catalogue "${CATALOGUE}" --inner 0 --outer 1.5 --max 2 --decimals 1
    EXIT 0 STDOUT "Sorry, no matching rings found.\n" STDERR "")
expect_run(generated_disc_with_new
    ARGS --catalogue "${CATALOGUE}" --inner 0 --outer 1.5 --max 2 --decimals 1 --new
    EXIT 0 STDOUT "1: 1 ring (scaled by 1.5)
2: 2 rings (scaled by 1, 0.5)
3: 2 rings (scaled by 1.2, 0.3)
4: 2 rings (scaled by 1.4, 0.1)
4 solutions found.
" STDERR "")

finish_cases()
