# Folders with blanks and with letters outside every 8-bit code page, for a
# catalogue named with --catalogue, a library named with --library and the
# program's own folder.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CliRun.cmake)

set(AWKWARD "${WORK_DIR}/Größe ø/目录 Ω")
file(MAKE_DIRECTORY "${AWKWARD}")
set(OFFICIAL_RING "[ring4-4]\r\n4-4ring2.dat 2 3\r\n")
# Found only when the file was read: the generated 4-4ring2.dat is new and is
# left out without --new.
set(OFFICIAL_RING_FOUND "1: 1 ring (scaled by 1)
1 solutions found.
   1 : 4-4ring2.dat       scale by 1          (2 - 3)${CRLF}\
${CRLF}")
set(ONE_RING --inner 2 --outer 3 --max 1 --text all)

set(NAME_catalogue "Katalog mit Ä.txt")
file(WRITE "${AWKWARD}/${NAME_catalogue}" "${OFFICIAL_RING}")
# A library whose folder and one of whose files have such names; that file is
# no primitive and is passed over without a word.
set(NAME_library "LDraw Bibliothek")
set(LIBRARY "${AWKWARD}/${NAME_library}")
file(MAKE_DIRECTORY "${LIBRARY}/p/48" "${LIBRARY}/p/8")
file(WRITE "${LIBRARY}/p/4-4ring2.dat" "0 Ring  2 x 1.0${CRLF}4 16 2 0 0 3 0 0 0 0 3 0 0 2${CRLF}")
file(WRITE "${LIBRARY}/p/8/Größe 目录.dat" "0 Notiz${CRLF}")

# Each named whole and relative to the working folder.
foreach(source IN ITEMS catalogue library)
    expect_run(${source}_in_awkward_folder
        ARGS ${ONE_RING} --${source} "${AWKWARD}/${NAME_${source}}"
        EXIT 0 STDOUT "${OFFICIAL_RING_FOUND}" STDERR "")
    expect_run(${source}_by_relative_awkward_path
        IN "${WORK_DIR}/Größe ø"
        ARGS ${ONE_RING} --${source} "目录 Ω/${NAME_${source}}"
        EXIT 0 STDOUT "${OFFICIAL_RING_FOUND}" STDERR "")
endforeach()

# A missing library's name comes back whole in the message.
expect_run(missing_library_in_awkward_folder
    ARGS ${TYPICAL} --library "${AWKWARD}/Keine Bibliothek"
    EXIT 0 STDOUT "${TYPICAL_LIST}"
    STDERR "Library: ${AWKWARD}/Keine Bibliothek${SEP}p: no such folder\n")

set(PROGRAM_FOLDER "${WORK_DIR}/Program Files/Halvorn ü 目录")
file(MAKE_DIRECTORY "${PROGRAM_FOLDER}")
file(COPY "${PROGRAM}" DESTINATION "${PROGRAM_FOLDER}")
get_filename_component(program_name "${PROGRAM}" NAME)
file(WRITE "${PROGRAM_FOLDER}/Halvorn.txt" "${OFFICIAL_RING}")
expect_run(catalogue_beside_program_in_awkward_folder
    PROGRAM "${PROGRAM_FOLDER}/${program_name}" IN "${WORK_DIR}"
    ARGS ${ONE_RING}
    EXIT 0 STDOUT "${OFFICIAL_RING_FOUND}" STDERR "")

finish_cases()
