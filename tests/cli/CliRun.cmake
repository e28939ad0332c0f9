# Shared by the halvorn-find test scripts, which run with cmake -P and get
# PROGRAM (the built program), WORK_DIR (a scratch folder of their own),
# TARGET_SYSTEM (the system the program was built for) and EMULATOR (the
# command that runs it here, empty when it runs by itself).

if(NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "halvorn-find not found at '${PROGRAM}'")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(CRLF "\r\n")

# What the program puts between a folder it was given and one inside it, as
# the system writes paths.
if(TARGET_SYSTEM STREQUAL "Windows")
    set(SEP "\\")
else()
    set(SEP "/")
endif()

# The usage line that follows every refusal.
set(SYNOPSIS "halvorn-find --inner R --outer R [--cone] [--angle F] [--max N] [--new] \
[--decimals D] [--limit N] [--catalogue FILE | --library DIR] [--text LIST] [--ldraw LIST] [--origin X,Y,Z] [--height H] \
[--axis X|Y|Z] [--picture FILE] [--make-new DIR]")

# The usual example request, and its list over the generated defaults alone.
set(TYPICAL --inner 2 --outer 3 --new --max 2)
set(TYPICAL_LIST
"1: 1 ring (scaled by 1)
2: 2 rings (scaled by 0.5, 0.5)
3: 2 rings (scaled by 0.4, 0.6)
4: 2 rings (scaled by 0.25, 0.75)
4 solutions found.
")

# CMake drops the CR of a CR LF when it reads a file or a pipe as text, so
# whole outputs are read and compared as hexadecimal bytes.
function(_cli_read_bytes path out)
    file(READ "${path}" bytes HEX)
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# The bytes as text for the log, CR shown as <CR> (it would move the cursor).
function(_cli_visible bytes out)
    set(text "")
    string(REGEX MATCHALL ".." pairs "${bytes}")
    foreach(pair IN LISTS pairs)
        if(pair STREQUAL "0d")
            string(APPEND text "<CR>")
        else()
            math(EXPR code "0x${pair}")
            string(ASCII ${code} character)
            string(APPEND text "${character}")
        endif()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Compares the expected text with the bytes that were read.
function(_cli_compare case what expected actual_bytes)
    string(HEX "${expected}" expected_bytes)
    if(NOT expected_bytes STREQUAL actual_bytes)
        _cli_visible("${expected_bytes}" expected)
        _cli_visible("${actual_bytes}" actual)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[${case}] ${what} differs.\n--- expected:\n${expected}\n--- actual:\n${actual}\n")
    endif()
endfunction()

# expect_run(case [PROGRAM path] [IN dir] [ENV changes...] ARGS args... EXIT code
#            STDOUT text STDERR text | STDERR_FORM regex)
# Runs the program, with the environment changed as `cmake -E env` takes
# them (NAME=VALUE, --unset=NAME), and compares its exit status and both
# whole outputs; STDERR_FORM instead matches standard error, read as text,
# to a pattern.
function(expect_run case)
    cmake_parse_arguments(PARSE_ARGV 1 RUN "" "PROGRAM;IN;EXIT;STDOUT;STDERR;STDERR_FORM"
                          "ENV;ARGS")
    if(NOT RUN_PROGRAM)
        set(RUN_PROGRAM "${PROGRAM}")
    endif()
    if(NOT RUN_IN)
        set(RUN_IN "${WORK_DIR}")
    endif()
    set(environment "")
    if(RUN_ENV)
        set(environment "${CMAKE_COMMAND}" -E env ${RUN_ENV})
    endif()
    execute_process(
        COMMAND ${environment} ${EMULATOR} "${RUN_PROGRAM}" ${RUN_ARGS}
        WORKING_DIRECTORY "${RUN_IN}"
        RESULT_VARIABLE result
        OUTPUT_FILE "${WORK_DIR}/${case}.out"
        ERROR_FILE "${WORK_DIR}/${case}.err"
    )
    _cli_read_bytes("${WORK_DIR}/${case}.out" out)
    _cli_read_bytes("${WORK_DIR}/${case}.err" err)
    string(HEX "${result}" result)
    _cli_compare("${case}" "exit status" "${RUN_EXIT}" "${result}")
    _cli_compare("${case}" "standard output" "${RUN_STDOUT}" "${out}")
    if(DEFINED RUN_STDERR_FORM)
        file(READ "${WORK_DIR}/${case}.err" text)
        if(NOT text MATCHES "${RUN_STDERR_FORM}")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[${case}] standard error does not match ${RUN_STDERR_FORM}:\n${text}\n")
        endif()
    else()
        _cli_compare("${case}" "standard error" "${RUN_STDERR}" "${err}")
    endif()
endfunction()

function(finish_cases)
    get_property(failures GLOBAL PROPERTY CLI_FAILURES)
    if(failures)
        # Plain notice text keeps the blanks that FATAL_ERROR would reflow.
        message(NOTICE "${failures}")
        message(FATAL_ERROR "halvorn-find gave outputs other than expected (above)")
    endif()
endfunction()
