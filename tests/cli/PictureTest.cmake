# --picture writes the picture beside the usual output, which stays as it is;
# a file name that names no format, or a folder that cannot take the file, is
# a bad argument. A build without picture support refuses the option.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

file(WRITE "${WORK_DIR}/empty.txt" "")
set(DEFAULTS_ONLY --catalogue "${WORK_DIR}/empty.txt")

function(expect_refused case reason)
    expect_run(${case} ARGS ${TYPICAL} ${DEFAULTS_ONLY} ${ARGN}
        EXIT 2 STDOUT "" STDERR "halvorn-find: ${reason}; usage: ${SYNOPSIS}\n")
endfunction()

# The file begins with the bytes of its format.
function(expect_file_starts case path hex)
    if(NOT EXISTS "${path}")
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES "\n[${case}] no ${path}\n")
        return()
    endif()
    string(LENGTH "${hex}" length)
    math(EXPR bytes "${length} / 2")
    file(READ "${path}" head LIMIT ${bytes} HEX)
    if(NOT head STREQUAL hex)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[${case}] ${path} begins with ${head}, not ${hex}\n")
    endif()
endfunction()

if(NOT PICTURE_SUPPORT)
    expect_refused(no_support
        "--picture is not available: this build has no picture support" --picture out.png)
    finish_cases()
    return()
endif()

expect_run(png_beside_the_list
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${WORK_DIR}/all.png"
    EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "")
# PNG signature: 89 "PNG" CR LF 1A LF.
expect_file_starts(png_beside_the_list "${WORK_DIR}/all.png" "89504e470d0a1a0a")

expect_run(svg_in_the_working_folder
    ARGS ${TYPICAL} ${DEFAULTS_ONLY} --ldraw 2 --picture Two.SVG
    EXIT 0 STDOUT "${TYPICAL_LIST}0 Solution 2:${CRLF}\
0 -- 4-4ring4.dat >NEW< scale by 0.5        (2 - 2.5)${CRLF}\
0 -- 4-4ring5.dat >NEW< scale by 0.5        (2.5 - 3)${CRLF}\
1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring4.dat >NEW<${CRLF}\
1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring5.dat >NEW<${CRLF}\
${CRLF}" STDERR "")
file(READ "${WORK_DIR}/Two.SVG" svg)
foreach(part "<svg" "2: 2 rings (scaled by 0.5, 0.5)" "4-4ring5.dat")
    string(FIND "${svg}" "${part}" at)
    if(at EQUAL -1)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[svg_in_the_working_folder] the SVG lacks ${part}\n")
    endif()
endforeach()
string(FIND "${svg}" "1: 1 ring" at)
if(NOT at EQUAL -1)
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[svg_in_the_working_folder] the SVG draws solution 1, which --ldraw leaves out\n")
endif()

set(FORMAT "--picture needs a file name ending in .png or .svg")
expect_refused(jpeg_extension "${FORMAT}" --picture out.jpg)
expect_refused(no_extension "${FORMAT}" --picture out)
expect_refused(extension_only_in_folder "${FORMAT}" --picture "${WORK_DIR}/x.png/out")

expect_refused(missing_folder "--picture needs a folder that can be written: ${WORK_DIR}/none"
    --picture "${WORK_DIR}/none/out.png")
file(WRITE "${WORK_DIR}/plain" "")
expect_refused(folder_is_a_file "--picture needs a folder that can be written: ${WORK_DIR}/plain"
    --picture "${WORK_DIR}/plain/out.svg")
if(NOT EXISTS "${WORK_DIR}/none" AND NOT EXISTS "${WORK_DIR}/out.jpg")
    # nothing was created by the refused runs
else()
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES "\n[refused] a refused run wrote a file\n")
endif()

# Failures and files that are not regular: the old picture stays as it was,
# the reason is said, and the status is 3.
if(TARGET_SYSTEM STREQUAL "Linux")
    set(RUN_PICTURE "${PROGRAM}" ${TYPICAL} ${DEFAULTS_ONLY} --picture)
    set(REFUSED_PREFIX "halvorn-find: cannot write the picture to")

    # Written over an existing picture, nothing is left beside it.
    file(MAKE_DIRECTORY "${WORK_DIR}/over")
    file(WRITE "${WORK_DIR}/over/old.svg" "old")
    expect_run(over_an_old_picture ARGS ${TYPICAL} ${DEFAULTS_ONLY}
        --picture "${WORK_DIR}/over/old.svg" EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "")
    expect_file_starts(over_an_old_picture "${WORK_DIR}/over/old.svg" "3c3f786d6c") # <?xml
    file(GLOB left RELATIVE "${WORK_DIR}/over" "${WORK_DIR}/over/*")
    if(NOT left STREQUAL "old.svg")
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[over_an_old_picture] the folder holds ${left}\n")
    endif()

    # A file size limit stops the writing part way, as a full disk does; the
    # program takes it as a failed write, not as the signal that ends it.
    foreach(format png svg)
        set(case "size_limit_${format}")
        file(MAKE_DIRECTORY "${WORK_DIR}/${case}")
        set(old "${WORK_DIR}/${case}/old.${format}")
        file(WRITE "${old}" "the old picture")
        execute_process(COMMAND sh -c "ulimit -f 4; exec \"$@\"" sh
                ${RUN_PICTURE} "${old}"
            RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
        file(READ "${old}" kept)
        file(GLOB left RELATIVE "${WORK_DIR}/${case}" "${WORK_DIR}/${case}/*")
        if(NOT result EQUAL 3 OR NOT out STREQUAL "${TYPICAL_LIST}"
           OR NOT err STREQUAL "${REFUSED_PREFIX} ${old}: File too large\n"
           OR NOT kept STREQUAL "the old picture" OR NOT left STREQUAL "old.${format}")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[${case}] exit ${result}, the file holds '${kept}', the folder ${left}, \
stderr:\n${err}")
        endif()
    endforeach()

    # A device is written directly and judged by its writes; the link to it
    # stays a link.
    if(EXISTS /dev/full)
        file(CREATE_LINK /dev/full "${WORK_DIR}/full.svg" SYMBOLIC)
        expect_run(full_device ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${WORK_DIR}/full.svg"
            EXIT 3 STDOUT "${TYPICAL_LIST}"
            STDERR "${REFUSED_PREFIX} ${WORK_DIR}/full.svg: No space left on device\n")
        if(NOT IS_SYMLINK "${WORK_DIR}/full.svg")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[full_device] the link to /dev/full was replaced\n")
        endif()
    endif()

    # A FIFO whose reader takes the whole picture: two commands of one
    # execute_process run side by side.
    find_program(MKFIFO mkfifo)
    if(MKFIFO)
        set(fifo "${WORK_DIR}/pipe.svg")
        execute_process(COMMAND "${MKFIFO}" "${fifo}")
        execute_process(COMMAND ${RUN_PICTURE} "${fifo}" COMMAND cat "${fifo}"
            RESULTS_VARIABLE results OUTPUT_FILE "${WORK_DIR}/from_pipe.svg"
            ERROR_VARIABLE err)
        file(READ "${WORK_DIR}/from_pipe.svg" svg)
        if(NOT results STREQUAL "0;0" OR NOT err STREQUAL ""
           OR NOT svg MATCHES "^<\\?xml.*</svg>\n?$")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[fifo] exit ${results}, stderr '${err}', read:\n${svg}\n")
        endif()
    endif()

    # The program loads Qt only with the picture module, which it finds
    # beside itself (the build) or where an install puts it.
    find_program(READELF readelf)
    if(READELF)
        execute_process(COMMAND "${READELF}" --dynamic "${PROGRAM}" OUTPUT_VARIABLE dynamic)
        if(dynamic MATCHES "NEEDED[^\n]*Qt")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[no_qt_at_start] halvorn-find links Qt:\n${dynamic}\n")
        endif()
    endif()
    get_filename_component(module_name "${MODULE}" NAME)
    set(alone "${WORK_DIR}/alone/bin")
    file(COPY "${PROGRAM}" DESTINATION "${alone}")
    cmake_path(SET installed_place NORMALIZE "${alone}/${MODULE_FROM_PROGRAMS}")
    expect_run(no_module PROGRAM "${alone}/halvorn-find"
        ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${WORK_DIR}/none.svg"
        EXIT 3 STDOUT "${TYPICAL_LIST}"
        STDERR "${REFUSED_PREFIX} ${WORK_DIR}/none.svg: the picture module is neither in \
${alone} nor in ${installed_place}\n")
    # A file of that name that is no module, or another library, is refused
    # with the reason.
    foreach(case empty_module foreign_module)
        set(folder "${WORK_DIR}/${case}")
        file(COPY "${PROGRAM}" DESTINATION "${folder}")
        if(case STREQUAL "empty_module")
            file(WRITE "${folder}/${module_name}" "")
            set(reason "${folder}/${module_name}: [^/]+")
        else()
            file(COPY_FILE "${FOREIGN_LIBRARY}" "${folder}/${module_name}")
            set(reason "${folder}/${module_name} lacks its entries")
        endif()
        expect_run(${case} PROGRAM "${folder}/halvorn-find"
            ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${folder}/out.svg"
            EXIT 3 STDOUT "${TYPICAL_LIST}"
            STDERR_FORM "^${REFUSED_PREFIX} ${folder}/out.svg: the picture module ${reason}\n$")
        if(EXISTS "${folder}/out.svg")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[${case}] a picture was written\n")
        endif()
    endforeach()
    set(installed "${WORK_DIR}/installed")
    file(COPY "${PROGRAM}" DESTINATION "${installed}/bin")
    file(COPY "${MODULE}" DESTINATION "${installed}/bin/${MODULE_FROM_PROGRAMS}")
    expect_run(installed_module PROGRAM "${installed}/bin/halvorn-find"
        ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${WORK_DIR}/installed.svg"
        EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "")
    expect_run(module_beside ARGS ${TYPICAL} ${DEFAULTS_ONLY} --picture "${WORK_DIR}/beside.svg"
        EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "")
    file(READ "${WORK_DIR}/installed.svg" from_installed HEX)
    file(READ "${WORK_DIR}/beside.svg" from_beside HEX)
    if(NOT from_installed STREQUAL from_beside OR from_beside STREQUAL "")
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[installed_module] the installed module draws another picture\n")
    endif()
endif()

finish_cases()
