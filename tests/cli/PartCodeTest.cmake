# halvorn-find's placement and part-ready options: the part file of one
# solution alone on stdout, part-ready --ldraw code, and every bad value
# refused with exit 2 and nothing on stdout.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

file(WRITE "${WORK_DIR}/empty.txt" "")
set(DEFAULTS_ONLY --catalogue "${WORK_DIR}/empty.txt")

expect_run(part_file_of_solution_2
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --part-file 2 --edges --ring-face down
    EXIT 0
    STDOUT "0 <Part description>${CRLF}\
0 Name: <file name>.dat${CRLF}\
0 Author: <Real Name> [<LDraw user name>]${CRLF}\
0 !LDRAW_ORG Unofficial_Part${CRLF}\
0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt${CRLF}\
${CRLF}\
0 BFC CERTIFY CCW${CRLF}\
${CRLF}\
0 // 4-4ring4.dat scale 0.5 (2 - 2.5)${CRLF}\
0 // 4-4ring5.dat scale 0.5 (2.5 - 3)${CRLF}\
0 // New primitives, not in the library: 4-4ring4.dat, 4-4ring5.dat${CRLF}\
0 BFC INVERTNEXT${CRLF}\
1 16 0 0 0 0.5 0 0 0 1 0 0 0 0.5 4-4ring4.dat${CRLF}\
0 BFC INVERTNEXT${CRLF}\
1 16 0 0 0 0.5 0 0 0 1 0 0 0 0.5 4-4ring5.dat${CRLF}\
1 24 0 0 0 2 0 0 0 1 0 0 0 2 4-4edge.dat${CRLF}\
1 24 0 0 0 3 0 0 0 1 0 0 0 3 4-4edge.dat${CRLF}"
    STDERR "")

expect_run(part_ready_cones_turned_and_coloured
    ARGS --inner 2 --outer 3 --cone --max 1 --new ${DEFAULTS_ONLY} --ldraw 1 --part --height 0.5
         --rotate 90 --colour 0x2ff8000 --part-decimals 4 --axis Z
    EXIT 0
    STDOUT "1: 1 cone (scaled by 1)
1 solutions found.
0 // Solution 1${CRLF}\
0 // 4-4con2.dat scale 1 (2 - 3)${CRLF}\
0 // New primitives, not in the library: 4-4con2.dat${CRLF}\
1 0x2FF8000 0 0 0.5 -1 0 0 0 0 1 0 -0.5 0 4-4con2.dat${CRLF}\
${CRLF}"
    STDERR "")

foreach(bad
        "rotate_not_a_number;--rotate;ninety;--rotate: Rotation must be a number of degrees from -360 to 360"
        "rotate_out_of_range;--rotate;720;--rotate: Rotation must be a number of degrees from -360 to 360"
        "colour_out_of_range;--colour;512;--colour: Colour must be an LDraw colour code 0 to 511 or a direct colour 0x2RRGGBB"
        "part_decimals;--part-decimals;5;--part-decimals must be 3 or 4"
        "ring_face;--ring-face;left;--ring-face must be up or down"
        "part_file;--part-file;0;--part-file needs one solution number")
    list(GET bad 0 case)
    list(GET bad 1 option)
    list(GET bad 2 value)
    list(GET bad 3 message)
    expect_run(${case}
        ARGS ${TYPICAL} ${DEFAULTS_ONLY} ${option} ${value}
        EXIT 2 STDOUT "" STDERR "halvorn-find: ${message}; usage: ${SYNOPSIS}\n")
endforeach()

# The choices that only part-ready code follows are refused without it,
# rather than left without effect.
foreach(alone "edges;--edges" "part_decimals_alone;--part-decimals;4"
        "ring_face_alone;--ring-face;down" "cone_face_alone;--cone-face;inside")
    list(POP_FRONT alone case)
    list(GET alone 0 option)
    expect_run(${case}
        ARGS ${TYPICAL} ${DEFAULTS_ONLY} --ldraw all ${alone}
        EXIT 2 STDOUT ""
        STDERR "halvorn-find: ${option} changes part-ready code only: add --part; usage: ${SYNOPSIS}\n")
endforeach()

expect_run(part_height_zero
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --ldraw all --part --height 0
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --height: Height must not be 0: its matrices would be singular; usage: ${SYNOPSIS}\n")

# Too small to give each cone of the first two-cone chain a height: found
# after the search.
expect_run(part_height_too_small
    ARGS --inner 2 --outer 5 --cone --max 3 --new ${DEFAULTS_ONLY} --ldraw all --part --height 0.001
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --height: Height is too small to give each of the 2 cones a height with 3 decimals\n")

expect_run(part_file_past_the_list
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --part-file 9
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --part-file 9: the search found 4 solutions\n")

# Past a list that the limit cut off: the message says that more can be kept.
expect_run(part_file_past_the_limit
    ARGS --inner 1 --outer 2 --max 4 --new ${DEFAULTS_ONLY} --part-file 101
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --part-file 101: the search kept 100 solutions, its limit \
(--limit keeps up to 10000)\n")
expect_run(part_file_past_the_largest_limit
    ARGS --inner 3 --outer 9 --cone --max 6 --new --limit 10000 ${DEFAULTS_ONLY}
         --part-file 10001
    EXIT 2 STDOUT ""
    STDERR "halvorn-find: --part-file 10001: the search kept 10000 solutions, its limit\n")

finish_cases()
