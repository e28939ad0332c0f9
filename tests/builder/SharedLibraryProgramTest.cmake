# halvorn-catalogue on the shared LDraw library gives the shipped catalogue
# byte for byte; skipped, with its reason, when the library is absent.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cli/CliRun.cmake)

if(NOT IS_DIRECTORY "${LDRAW_DIR}/p")
    message("SKIPPED: no LDraw library at ${LDRAW_DIR} (set HALVORN_LDRAW_DIR or LDRAWDIR)")
    return()
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" "${LDRAW_DIR}" RESULT_VARIABLE result
    OUTPUT_FILE "${WORK_DIR}/shared.out" ERROR_VARIABLE errors)
file(READ "${WORK_DIR}/shared.out" built HEX)
file(READ "${SHIPPED}" shipped HEX)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "" OR NOT built STREQUAL shipped)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[shared_library] exit ${result}, ${errors}output differs from ${SHIPPED}\n")
endif()
finish_cases()
