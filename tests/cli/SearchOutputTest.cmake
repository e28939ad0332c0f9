# What halvorn-find prints for a search: the numbered list, the status line,
# then the reports of the listed solutions, byte for byte.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

# Only the generated defaults: every ring and cone c runs from c to c + 1.
file(WRITE "${WORK_DIR}/empty.txt" "")
set(DEFAULTS_ONLY --catalogue "${WORK_DIR}/empty.txt")
set(LDRAW_2
"0 Solution 2:${CRLF}\
0 -- 4-4ring4.dat >NEW< scale by 0.5        (2 - 2.5)${CRLF}\
0 -- 4-4ring5.dat >NEW< scale by 0.5        (2.5 - 3)${CRLF}\
1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring4.dat >NEW<${CRLF}\
1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring5.dat >NEW<${CRLF}\
${CRLF}")

expect_run(typical_request_ldraw_2
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --ldraw 2
    EXIT 0 STDOUT "${TYPICAL_LIST}${LDRAW_2}" STDERR "")

# The same bytes reach a pipe: a stream that turned LF into CR LF on the way
# (as Windows does in text mode) would give CR LF lines and CR CR LF reports.
find_program(CAT cat REQUIRED)
execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" ${TYPICAL} ${DEFAULTS_ONLY} --ldraw 2
    COMMAND "${CAT}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULTS_VARIABLE results
    OUTPUT_FILE "${WORK_DIR}/piped.out")
_cli_read_bytes("${WORK_DIR}/piped.out" piped)
string(HEX "${results}" results)
_cli_compare(through_a_pipe "exit statuses" "0;0" "${results}")
_cli_compare(through_a_pipe "standard output" "${TYPICAL_LIST}${LDRAW_2}" "${piped}")

# The text report comes first whatever the order of the options; lines are
# printed in list order, once each, and numbers past the list are passed over.
expect_run(text_before_ldraw
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --ldraw 2,9 --text 3,2,2
    EXIT 0
    STDOUT "${TYPICAL_LIST}\
   2 : 4-4ring4.dat >NEW< scale by 0.5        (2 - 2.5)${CRLF}\
       4-4ring5.dat >NEW< scale by 0.5        (2.5 - 3)${CRLF}\
${CRLF}\
   3 : 4-4ring5.dat >NEW< scale by 0.4        (2 - 2.4)${CRLF}\
       4-4ring4.dat >NEW< scale by 0.6        (2.4 - 3)${CRLF}\
${CRLF}\
${LDRAW_2}"
    STDERR "")

expect_run(maximum_1_text_all
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --max 1 --text all
    EXIT 0
    STDOUT "1: 1 ring (scaled by 1)
1 solutions found.
   1 : 4-4ring2.dat >NEW< scale by 1          (2 - 3)${CRLF}\
${CRLF}"
    STDERR "")

# Radii read as the window reads its boxes ("3,9" is 3, "2x" is 2) and are
# swapped when the inner one is the larger.
expect_run(radii_read_and_swapped
    ARGS --inner 3,9 --outer 2x --new --max 2 ${DEFAULTS_ONLY}
    EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "")

expect_run(nothing_without_new_shapes
    ARGS --inner 2 --outer 3 --max 2 ${DEFAULTS_ONLY}
    EXIT 0 STDOUT "Sorry, no matching rings found.\n" STDERR "")

# Cones of another fraction, with every LDraw parameter given: the two cones
# share the height -8 along Z from the origin 10,0,5.
expect_run(cones_with_parameters
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --cone --angle 1-4 --ldraw 2
         --origin 10,0,5 --height -8 --axis Z
    EXIT 0
    STDOUT "1: 1 cone (scaled by 1)
2: 2 cones (scaled by 0.5, 0.5)
3: 2 cones (scaled by 0.4, 0.6)
4: 2 cones (scaled by 0.25, 0.75)
4 solutions found.
0 Solution 2:${CRLF}\
0 -- 1-4con4.dat  >NEW< scale by 0.5        (2 - 2.5)${CRLF}\
0 -- 1-4con5.dat  >NEW< scale by 0.5        (2.5 - 3)${CRLF}\
1 16  10 0 1  0 0 0.5  0.5 0 0  0 4 0 1-4con4.dat  >NEW<${CRLF}\
1 16  10 0 -3  0 0 0.5  0.5 0 0  0 4 0 1-4con5.dat  >NEW<${CRLF}\
${CRLF}"
    STDERR "")

# An appended entry is walked last, so its one-ring solution is found after
# the two-ring ones and must be inserted before them: list line 2 and
# solution 2 of the report are then the same chain. Its short name keeps its
# trailing blanks in the type-1 line.
file(WRITE "${WORK_DIR}/wide.txt" "[ring4-4]\r\nwide.dat 100 150\r\n")
expect_run(late_short_chain_inserted
    ARGS ${TYPICAL} --catalogue "${WORK_DIR}/wide.txt" --ldraw 2
    EXIT 0
    STDOUT "1: 1 ring (scaled by 1)
2: 1 ring (scaled by 0.02)
3: 2 rings (scaled by 0.5, 0.5)
4: 2 rings (scaled by 0.4, 0.6)
5: 2 rings (scaled by 0.25, 0.75)
5 solutions found.
0 Solution 2:${CRLF}\
0 -- wide.dat           scale by 0.02       (2 - 3)${CRLF}\
1 16  0 0 0  0.02 0 0  0 1 0  0 0 0.02 wide.dat          ${CRLF}\
${CRLF}"
    STDERR "")

finish_cases()
