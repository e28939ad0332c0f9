# Results that cannot be written are a failure, not a search that ran.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

if(NOT EXISTS /dev/full)
    message("SKIPPED: /dev/full is not available here")
    return()
endif()
file(WRITE "${WORK_DIR}/empty.txt" "")
execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" --inner 2 --outer 3 --new --max 2 --catalogue "${WORK_DIR}/empty.txt"
    OUTPUT_FILE /dev/full
    RESULT_VARIABLE result
    ERROR_FILE "${WORK_DIR}/full_disk.err"
)
_cli_read_bytes("${WORK_DIR}/full_disk.err" err)
string(HEX "${result}" result)
_cli_compare(full_disk "exit status" "1" "${result}")
_cli_compare(full_disk "standard error"
    "halvorn-find: cannot write to standard output: No space left on device\n" "${err}")
finish_cases()
