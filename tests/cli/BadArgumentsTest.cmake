# Every kind of bad argument ends halvorn-find with status 2, one usage line
# on standard error and nothing on standard output, before the catalogue is
# read (the missing catalogue named first would otherwise add its message).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)


function(expect_refused case reason)
    expect_run(${case}
        ARGS --catalogue "${WORK_DIR}/missing.txt" ${ARGN}
        EXIT 2 STDOUT "" STDERR "halvorn-find: ${reason}; usage: ${SYNOPSIS}\n")
endfunction()

set(RADII "--inner must read as a number of 0 or more, --outer as one greater than 0")
expect_refused(no_radii "${RADII}")
expect_refused(no_outer "${RADII}" --inner 2)
expect_refused(zero_outer "${RADII}" --inner 3 --outer 0)
expect_refused(negative_inner "${RADII}" --inner -0.5 --outer 3)
expect_refused(negative_outer "${RADII}" --inner 2 --outer -3)
expect_refused(letters "${RADII}" --inner abc --outer 3)
expect_refused(point_without_digits "${RADII}" --inner .e5 --outer 3)

set(ANGLE "--angle must be one of 1-8, 1-4, 3-8, 2-4, 3-4, 4-4")
expect_refused(unknown_fraction "${ANGLE}" --inner 2 --outer 3 --angle 5-8)
expect_refused(fraction_with_blank "${ANGLE}" --inner 2 --outer 3 --angle " 4-4")

set(MAX "--max must be 1 to 8")
expect_refused(maximum_0 "${MAX}" --inner 2 --outer 3 --max 0)
expect_refused(maximum_9 "${MAX}" --inner 2 --outer 3 --max 9)
expect_refused(maximum_letters "${MAX}" --inner 2 --outer 3 --max x)

set(DECIMALS "--decimals must be 0 to 6")
expect_refused(decimals_7 "${DECIMALS}" --inner 2 --outer 3 --decimals 7)
expect_refused(decimals_negative "${DECIMALS}" --inner 2 --outer 3 --decimals -1)
expect_refused(decimals_fraction "${DECIMALS}" --inner 2 --outer 3 --decimals 2.5)
expect_refused(decimals_letters "${DECIMALS}" --inner 2 --outer 3 --decimals three)
set(LIMIT "--limit must be 100 to 10000")
expect_refused(limit_99 "${LIMIT}" --inner 2 --outer 3 --limit 99)
expect_refused(limit_10001 "${LIMIT}" --inner 2 --outer 3 --limit 10001)
expect_refused(limit_separator "${LIMIT}" --inner 2 --outer 3 --limit 10,000)
expect_refused(limit_sign "${LIMIT}" --inner 2 --outer 3 --limit +500)
expect_refused(limit_huge "${LIMIT}" --inner 2 --outer 3 --limit 99999999999999999999)

expect_refused(unknown_option "unknown option --bogus" --inner 2 --outer 3 --bogus)
# An empty argument is named by its place; a list of arguments would drop
# it, so these run the program directly. An empty value is its option's.
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --inner 2 "" --outer 3
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(EMPTY_OPTION "halvorn-find: argument 3 is empty where an option belongs; usage: ${SYNOPSIS}\n")
if(NOT result EQUAL 2 OR NOT out STREQUAL "" OR NOT err STREQUAL EMPTY_OPTION)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[empty_option] status ${result}, stdout '${out}', stderr:\n${err}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --inner "" --outer 3
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 2 OR NOT err STREQUAL "halvorn-find: ${RADII}; usage: ${SYNOPSIS}\n")
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[empty_value] status ${result}, stdout '${out}', stderr:\n${err}")
endif()
expect_refused(stray_value "unknown option 3" --inner 2 --outer 3 3)
expect_refused(joined_value "unknown option --inner=2" --inner=2 --outer 3)

set(TEXT "--text needs solution numbers separated by commas, or all")
set(LDRAW "--ldraw needs solution numbers separated by commas, or all")
expect_refused(list_empty_item "${TEXT}" --inner 2 --outer 3 --text 1,,2)
expect_refused(list_trailing_comma "${LDRAW}" --inner 2 --outer 3 --ldraw 1,)
expect_refused(list_word "${LDRAW}" --inner 2 --outer 3 --ldraw first)
expect_refused(list_all_and_number "${TEXT}" --inner 2 --outer 3 --text 2,all)
expect_refused(list_sign "${TEXT}" --inner 2 --outer 3 --text -1)
expect_refused(list_blank "${TEXT}" --inner 2 --outer 3 --text "1, 2")

expect_refused(value_missing_at_end "missing value for --ldraw" --inner 2 --outer 3 --ldraw)
expect_refused(value_missing_before_option "missing value for --text"
    --inner 2 --outer 3 --text --new)

expect_refused(origin_two_values "--origin needs three values X,Y,Z"
    --inner 2 --outer 3 --origin 1,2)
expect_refused(origin_four_values "--origin needs three values X,Y,Z"
    --inner 2 --outer 3 --origin 1,2,3,4)
expect_refused(unknown_axis "--axis must be X, Y or Z" --inner 2 --outer 3 --axis W)
expect_refused(lower_case_axis "--axis must be X, Y or Z" --inner 2 --outer 3 --axis y)

# --help needs no other argument and is not an error.
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --help
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "usage: ${SYNOPSIS}\n" at)
if(NOT result EQUAL 0 OR NOT err STREQUAL "" OR NOT at EQUAL 0)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[help] status ${result}, stderr '${err}', stdout:\n${out}\n")
endif()

# --version prints the project's version alone; like --help it needs no
# request, and a bad argument beside it is still refused.
expect_run(version
    ARGS --version
    EXIT 0 STDOUT "halvorn-find ${VERSION}\n" STDERR "")
expect_run(version_after_request
    ARGS --inner 2 --outer 3 --version
    EXIT 0 STDOUT "halvorn-find ${VERSION}\n" STDERR "")
expect_refused(version_with_unknown_option "unknown option --bogus" --version --bogus)

# --help ends with the meaning of every exit status, and the README says the
# same in the same words.
set(EXIT_STATUSES "Exit status:
  0  the search ran, or --help or --version printed; also when the catalogue
     could not be read, after its message on stderr: the search then runs over
     what was read before the failure and the generated defaults
  1  the results could not be written to stdout, or with --make-new the file
     of a primitive could not be written (its reason goes to stderr)
  2  a bad argument: the reason and the usage line go to stderr, nothing to
     stdout, and no search runs (only an --angle that names no family of the
     catalogue, or an --inner 0 in a family without centre pieces, needs it
     read first)
  3  the results went to stdout but the picture could not be written: the
     reason goes to stderr and a file of that name is left as it was
  4  with --make-new, a file of a new primitive was in DIR already and was
     left as it is (the others were written)
")
string(LENGTH "${out}" out_length)
string(LENGTH "${EXIT_STATUSES}" statuses_length)
math(EXPR statuses_at "${out_length} - ${statuses_length}")
string(FIND "${out}" "${EXIT_STATUSES}" at REVERSE)
if(NOT at EQUAL statuses_at OR statuses_at LESS 0)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[help_exit_statuses] --help does not end with:\n${EXIT_STATUSES}got:\n${out}\n")
endif()
file(READ "${README}" readme)
# The LDraw code's handling of scales past the largest double is documented
# in both places.
foreach(place out readme)
    string(FIND "${${place}}" "scales whose sum passes the largest double" at)
    if(at LESS 0)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[scale_sum_documented] ${place} does not say how huge scales are summed\n")
    endif()
endforeach()
string(FIND "${readme}" "\n```\n${EXIT_STATUSES}```\n" at)
if(at LESS 0)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[readme_exit_statuses] README.md has no block of:\n${EXIT_STATUSES}\n")
endif()

finish_cases()
