# Which catalogue halvorn-find reads, and how the loader's messages reach
# standard error while the search still runs.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

file(WRITE "${WORK_DIR}/zero.txt" "[ring4-4]\r\nbroken.dat 0 1\r\n")
expect_run(zero_radius_warns_and_searches
    ARGS ${TYPICAL} --catalogue "${WORK_DIR}/zero.txt"
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    STDERR "Warning: Sorry, radius (0) cannot be zero or negative.\n")

# The description is the system's own. Windows words it in the user's
# language, so there only its form is checked: one line, not empty, one full
# stop at the end.
if(TARGET_SYSTEM STREQUAL "Windows")
    set(MISSING_FILE_ERROR STDERR_FORM "^Error: Error during file read: [^\r\n]*[^.\r\n ]\\.\n$")
else()
    set(MISSING_FILE_ERROR STDERR "Error: Error during file read: No such file or directory.\n")
endif()
expect_run(missing_file_reports_and_searches
    ARGS ${TYPICAL} --catalogue "${WORK_DIR}/missing.txt"
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    ${MISSING_FILE_ERROR})

# A catalogue without an end ends the reading at its line limit.
if(EXISTS /dev/zero)
    expect_run(endless_catalogue_reports_and_searches
        ARGS ${TYPICAL} --catalogue /dev/zero
        EXIT 0
        STDOUT "${TYPICAL_LIST}"
        STDERR "Error: Error during file read: line 1 is longer than 1048576 bytes.\n")
endif()

# The build puts the shipped catalogue beside the program: its 4-4ring2.dat is
# official, so it is found without --new and printed without the marker.
expect_run(shipped_catalogue_beside_program
    ARGS --inner 2 --outer 3 --max 1 --text all
    EXIT 0
    STDOUT "1: 1 ring (scaled by 1)
1 solutions found.
   1 : 4-4ring2.dat       scale by 1          (2 - 3)${CRLF}\
${CRLF}"
    STDERR "")

# The catalogue is the one beside the program, not one in the working folder.
set(ALONE "${WORK_DIR}/alone")
set(ELSEWHERE "${WORK_DIR}/elsewhere")
file(MAKE_DIRECTORY "${ALONE}" "${ELSEWHERE}")
file(COPY "${PROGRAM}" DESTINATION "${ALONE}")
get_filename_component(program_name "${PROGRAM}" NAME)
file(WRITE "${ALONE}/Halvorn.txt" "[ring4-4]\nnegative.dat -3 1\n")
file(WRITE "${ELSEWHERE}/Halvorn.txt" "[ring4-4]\nbroken.dat 0 1\n")
expect_run(catalogue_found_beside_program
    PROGRAM "${ALONE}/${program_name}" IN "${ELSEWHERE}"
    ARGS ${TYPICAL}
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    STDERR "Warning: Sorry, radius (-3) cannot be zero or negative.\n")

# Installed, the catalogue lies in the shared data folder, which is read only
# while none lies beside the program; with neither, the one beside is named.
set(INSTALLED "${WORK_DIR}/installed/bin")
file(MAKE_DIRECTORY "${INSTALLED}")
file(COPY "${PROGRAM}" DESTINATION "${INSTALLED}")
expect_run(neither_catalogue_reports_the_missing_file
    PROGRAM "${INSTALLED}/${program_name}" IN "${ELSEWHERE}"
    ARGS ${TYPICAL}
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    ${MISSING_FILE_ERROR})
file(WRITE "${INSTALLED}/${SHARED_DATA}/Halvorn.txt" "[ring4-4]\nshared.dat -5 1\n")
expect_run(installed_catalogue_read_when_none_beside
    PROGRAM "${INSTALLED}/${program_name}" IN "${ELSEWHERE}"
    ARGS ${TYPICAL}
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    STDERR "Warning: Sorry, radius (-5) cannot be zero or negative.\n")
file(WRITE "${INSTALLED}/Halvorn.txt" "[ring4-4]\nbeside.dat -4 1\n")
expect_run(catalogue_beside_wins_over_installed
    PROGRAM "${INSTALLED}/${program_name}" IN "${ELSEWHERE}"
    ARGS ${TYPICAL}
    EXIT 0
    STDOUT "${TYPICAL_LIST}"
    STDERR "Warning: Sorry, radius (-4) cannot be zero or negative.\n")

finish_cases()
