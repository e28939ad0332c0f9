# halvorn-catalogue --make as a script runs it: whole files on stdout, CR LF,
# and a refusal of any bad name with nothing on stdout.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cli/CliRun.cmake)

set(HEADER_END "0 !LICENSE Licensed under CC BY 4.0 : see CAreadme.txt${CRLF}${CRLF}\
0 BFC CERTIFY CCW${CRLF}${CRLF}")
set(EDGE "0 Circle 0.125${CRLF}0 Name: 1-8edge.dat${CRLF}0 Author: Your Name [YourUserName]${CRLF}\
0 !LDRAW_ORG Unofficial_Primitive${CRLF}${HEADER_END}\
2 24 1 0 0 0.9239 0 0.3827${CRLF}2 24 0.9239 0 0.3827 0.7071 0 0.7071${CRLF}")
set(RING "0 Lo-Res Ring 12 x 0.25${CRLF}0 Name: 8\\1-4ring12.dat${CRLF}\
0 Author: Your Name [YourUserName]${CRLF}0 !LDRAW_ORG Unofficial_8_Primitive${CRLF}${HEADER_END}\
4 16 13 0 0 9.1923 0 9.1923 8.4852 0 8.4852 12 0 0${CRLF}\
4 16 9.1923 0 9.1923 0 0 13 0 0 12 8.4852 0 8.4852${CRLF}")

expect_run(one_name ARGS --make 1-8edge.dat EXIT 0 STDOUT "${EDGE}" STDERR "")
# Each file once, in the order named; a name as a shell leaves it.
expect_run(several_names ARGS --make 1-8EDGE 8/1-4ring12.dat 1-8edge.dat
    EXIT 0 STDOUT "${EDGE}${RING}" STDERR "")
expect_run(bad_names ARGS --make 1-8edge.dat 5-4ring1.dat 4-4ring99999.dat 4-4cyli.dat
    EXIT 2 STDOUT ""
    STDERR "halvorn-catalogue: 5-4ring1.dat: the fraction in its name is more than the whole \
circle\nhalvorn-catalogue: 4-4ring99999.dat: the numbers in its name are out of range (the \
catalogue holds radius numbers up to 32766)\nhalvorn-catalogue: 4-4cyli.dat: not the name of a \
ring, cone, disc or edge primitive (such as 4-4ring4.dat, 48\\1-4con3.dat, 1-8disc.dat, \
4-4edge.dat)\n")
expect_run(no_names ARGS --make EXIT 2 STDOUT ""
    STDERR "halvorn-catalogue: --make needs primitive names; usage: halvorn-catalogue --make \
NAME...\n")

# Files that cannot be written are a failure (where the system has a full
# device to write to).
if(EXISTS /dev/full)
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --make 1-8edge.dat
        OUTPUT_FILE /dev/full RESULT_VARIABLE result ERROR_FILE "${WORK_DIR}/full.err")
    string(HEX "${result}" result)
    _cli_compare(full_device "exit status" "1" "${result}")
    # The system's reason follows, as the catalogue's own write failure gives it.
    file(READ "${WORK_DIR}/full.err" text)
    if(NOT text MATCHES "^halvorn-catalogue: cannot write the primitives to standard output: [^\n]+\n$")
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[full_device] standard error gives no reason:\n${text}\n")
    endif()
endif()

finish_cases()
