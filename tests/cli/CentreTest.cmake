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

finish_cases()
