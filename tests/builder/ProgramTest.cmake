# halvorn-catalogue as a script runs it: where it finds the library, its exit
# statuses, and that a failed scan leaves standard output empty.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cli/CliRun.cmake)

set(RING2 "0 Ring  2 x 0.25${CRLF}4 16 2 0 0 3 0 0 0 0 3 0 0 2${CRLF}")
set(GOOD "${WORK_DIR}/good")
file(MAKE_DIRECTORY "${GOOD}/p/48" "${GOOD}/p/8")
file(WRITE "${GOOD}/p/1-4ring2.dat" "${RING2}")
file(WRITE "${GOOD}/p/48/1-4ring2.dat" "${RING2}")
set(GOOD_CATALOGUE "[ring1-4]${CRLF}1-4ring2.dat 2 3${CRLF}${CRLF}\
[ring48\\1-4]${CRLF}48\\1-4ring2.dat 2 3${CRLF}")

expect_run(library_argument ARGS "${GOOD}" EXIT 0 STDOUT "${GOOD_CATALOGUE}" STDERR "")
expect_run(library_from_environment ENV "LDRAWDIR=${GOOD}"
    EXIT 0 STDOUT "${GOOD_CATALOGUE}" STDERR "")
expect_run(no_library_named ENV --unset=LDRAWDIR
    EXIT 1 STDOUT ""
    STDERR "halvorn-catalogue: no library folder: give LDRAW_DIR or set LDRAWDIR\n")
expect_run(missing_library ARGS "${WORK_DIR}/missing"
    EXIT 1 STDOUT "" STDERR "halvorn-catalogue: ${WORK_DIR}/missing${SEP}p: no such folder\n")
expect_run(two_libraries ARGS "${GOOD}" "${GOOD}"
    EXIT 1 STDOUT ""
    STDERR "halvorn-catalogue: usage: halvorn-catalogue [LDRAW_DIR] (--help for more)\n")

# A library in a folder with blanks and letters outside every 8-bit code
# page, named as an argument and through the environment, and its name whole
# in the message when it lacks p/.
set(AWKWARD "${WORK_DIR}/Größe ø/目录 Ω")
file(COPY "${GOOD}/" DESTINATION "${AWKWARD}")
expect_run(library_in_awkward_folder ARGS "${AWKWARD}"
    EXIT 0 STDOUT "${GOOD_CATALOGUE}" STDERR "")
expect_run(library_in_awkward_folder_from_environment ENV "LDRAWDIR=${AWKWARD}"
    EXIT 0 STDOUT "${GOOD_CATALOGUE}" STDERR "")
expect_run(missing_library_in_awkward_folder ARGS "${AWKWARD}/p/48"
    EXIT 1 STDOUT "" STDERR "halvorn-catalogue: ${AWKWARD}/p/48${SEP}p: no such folder\n")

# A faulty file is named and left out; the rest is still written, whole.
set(FAULTY "${WORK_DIR}/faulty")
file(COPY "${GOOD}/" DESTINATION "${FAULTY}")
file(WRITE "${FAULTY}/p/8/4-4ring3.dat" "${RING2}")
expect_run(faulty_file_left_out ARGS "${FAULTY}"
    EXIT 2 STDOUT "${GOOD_CATALOGUE}"
    STDERR "halvorn-catalogue: p/8/4-4ring3.dat: its geometry is a ring from 2 to 3, \
its name says ring from 3 to 4; left out\n")

# A file that fails while it is read, a reference out of the library and a
# FIFO: each named, exit 2, and the program neither ends early nor waits.
if(NOT TARGET_SYSTEM STREQUAL "Windows" AND EXISTS /proc/self/mem)
    set(SPECIAL "${WORK_DIR}/special")
    file(COPY "${GOOD}/" DESTINATION "${SPECIAL}")
    file(CREATE_LINK /proc/self/mem "${SPECIAL}/p/4-4ring5.dat" SYMBOLIC)
    file(WRITE "${SPECIAL}/p/4-4ring6.dat"
        "0 Ring${CRLF}1 16 0 0 0 1 0 0 0 1 0 0 0 1 /etc/passwd${CRLF}")
    execute_process(COMMAND mkfifo "${SPECIAL}/p/4-4ring7.dat")
    expect_run(special_files_left_out ARGS "${SPECIAL}"
        EXIT 2 STDOUT "${GOOD_CATALOGUE}"
        STDERR "halvorn-catalogue: p/4-4ring5.dat: cannot be read: Input/output error; left out
halvorn-catalogue: p/4-4ring6.dat: line 2: /etc/passwd is not a file of the library's p/, \
p/48/, p/8/, parts/ or parts/s/; left out
halvorn-catalogue: p/4-4ring7.dat: not a regular file (a FIFO); left out\n")
endif()

# A catalogue that cannot be written says why.
if(EXISTS /dev/full)
    execute_process(COMMAND ${EMULATOR} "${PROGRAM}" "${GOOD}" OUTPUT_FILE /dev/full
        RESULT_VARIABLE result ERROR_VARIABLE err)
    set(expected "halvorn-catalogue: cannot write the catalogue to standard output: \
No space left on device\n")
    if(NOT result EQUAL 1 OR NOT err STREQUAL expected)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[full_disk] exit ${result}, stderr:\n${err}expected:\n${expected}")
    endif()
endif()

expect_run(version ARGS --version
    EXIT 0 STDOUT "halvorn-catalogue ${VERSION}\n" STDERR "")

execute_process(COMMAND ${EMULATOR} "${PROGRAM}" --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
if(NOT result EQUAL 0 OR NOT help MATCHES "^Usage: halvorn-catalogue \\[LDRAW_DIR\\]")
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES "\n[help] exit ${result}:\n${help}")
endif()

finish_cases()
