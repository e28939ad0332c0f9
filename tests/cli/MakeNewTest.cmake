# halvorn-find --make-new DIR: the files of the new primitives that the
# listed solutions use, as halvorn-catalogue --make writes them, and never
# over a file that is there.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

file(WRITE "${WORK_DIR}/empty.txt" "")
set(NEW "${WORK_DIR}/new")
file(MAKE_DIRECTORY "${NEW}")
# Over the generated defaults alone every primitive of the list is new.
set(REQUEST ${TYPICAL} --catalogue empty.txt --make-new new)
set(MADE 4-4ring2.dat 4-4ring4.dat 4-4ring5.dat 4-4ring8.dat 4-4ring3.dat)

set(WROTE "")
set(LEFT "")
foreach(name IN LISTS MADE)
    string(APPEND WROTE "halvorn-find: wrote new${SEP}${name}\n")
    string(APPEND LEFT "halvorn-find: new${SEP}${name} exists: left as it is\n")
endforeach()

expect_run(writes_new_primitives ARGS ${REQUEST} EXIT 0 STDOUT "${TYPICAL_LIST}" STDERR "${WROTE}")
foreach(name IN LISTS MADE)
    execute_process(COMMAND ${EMULATOR} "${MAKER}" --make "${name}"
        OUTPUT_FILE "${WORK_DIR}/${name}.expected" RESULT_VARIABLE result)
    file(READ "${WORK_DIR}/${name}.expected" expected HEX)
    if(EXISTS "${NEW}/${name}")
        file(READ "${NEW}/${name}" written HEX)
    else()
        set(written "missing")
    endif()
    if(NOT result EQUAL 0 OR NOT written STREQUAL expected)
        set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
            "\n[writes_new_primitives] ${name} is not what halvorn-catalogue --make writes\n")
    endif()
endforeach()

# A second run leaves every file as it is, even one changed in between.
file(WRITE "${NEW}/4-4ring4.dat" "mine")
expect_run(leaves_existing_files ARGS ${REQUEST} EXIT 4 STDOUT "${TYPICAL_LIST}" STDERR "${LEFT}")
file(READ "${NEW}/4-4ring4.dat" kept)
if(NOT kept STREQUAL "mine")
    set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
        "\n[leaves_existing_files] 4-4ring4.dat was overwritten\n")
endif()

# A folder of links into a library: a link counts as a file that is there,
# and what it points to is never written through it.
set(LIBRARY "${WORK_DIR}/library")
set(LINKED "${WORK_DIR}/linked")
file(MAKE_DIRECTORY "${LIBRARY}" "${LINKED}")
set(links_made TRUE)
set(LEFT_LINKED "")
foreach(name IN LISTS MADE)
    file(WRITE "${LIBRARY}/${name}" "library")
    file(CREATE_LINK "${LIBRARY}/${name}" "${LINKED}/${name}" RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
        set(links_made FALSE)
    endif()
    string(APPEND LEFT_LINKED "halvorn-find: linked${SEP}${name} exists: left as it is\n")
endforeach()
if(links_made)
    expect_run(leaves_links ARGS ${TYPICAL} --catalogue empty.txt --make-new linked
        EXIT 4 STDOUT "${TYPICAL_LIST}" STDERR "${LEFT_LINKED}")
    foreach(name IN LISTS MADE)
        file(READ "${LIBRARY}/${name}" kept)
        if(NOT kept STREQUAL "library")
            set_property(GLOBAL APPEND_STRING PROPERTY CLI_FAILURES
                "\n[leaves_links] ${name} was written through its link\n")
        endif()
    endforeach()
endif()

# Without --new the list holds no new primitive.
expect_run(nothing_new ARGS --inner 2 --outer 3 --max 2 --catalogue empty.txt --make-new new
    EXIT 0 STDOUT "Sorry, no matching rings found.\n"
    STDERR "halvorn-find: the listed solutions use no new primitives: nothing written\n")

expect_run(missing_folder ARGS ${TYPICAL} --make-new missing EXIT 2 STDOUT ""
    STDERR "halvorn-find: --make-new needs a folder that can be written: missing; usage: \
${SYNOPSIS}\n")

finish_cases()
