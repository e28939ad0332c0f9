# Builds the toolkit-free programs and their tests as 64-bit Windows
# executables with Debian's MinGW-w64 (the posix thread model, which the C++
# threads need), and runs them under Wine: scripts/test-windows uses it as
#   cmake -S . -B build-windows --toolchain cmake/MinGW-w64.cmake -DHALVORN_WITH_UI=OFF ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HALVORN_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVORN_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVORN_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVORN_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HALVORN_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The executables carry their C++ and thread runtime, so they run anywhere
# (and under Wine) without MinGW's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine's 64-bit loader runs console programs without a display. The tests
# take the Wine settings (WINEPREFIX, WINEDEBUG, ...) from the environment.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(HALVORN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
    if(HALVORN_WINE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${HALVORN_WINE})
    endif()
endif()
