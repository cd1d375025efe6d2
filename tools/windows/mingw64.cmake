# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads) against a Qt 6.4.2 built
# for it (tools/windows/qt.sh prepares one and prints its folder):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw64.cmake -DQT_MINGW_PREFIX=<folder>
# The host's own Qt 6.4.2 runs moc, rcc and uic; the two must be the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VELMORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW}-windres)
set(CMAKE_AR /usr/bin/${VELMORA_MINGW}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${VELMORA_MINGW}-ranlib CACHE FILEPATH "")

# The cache folder tools/windows/qt.sh unpacks into, unless told otherwise. try_compile runs
# this file again in a project of its own: the variable is passed on to it.
if(NOT QT_MINGW_PREFIX)
    if(DEFINED ENV{QT_MINGW_PREFIX})
        set(QT_MINGW_PREFIX "$ENV{QT_MINGW_PREFIX}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
        set(QT_MINGW_PREFIX "$ENV{XDG_CACHE_HOME}/velmora/qt6-mingw64")
    else()
        set(QT_MINGW_PREFIX "$ENV{HOME}/.cache/velmora/qt6-mingw64")
    endif()
endif()
set(QT_MINGW_PREFIX "${QT_MINGW_PREFIX}" CACHE PATH "Qt 6.4.2 built for x86_64-w64-mingw32")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW} ${QT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Host Qt (moc, rcc, uic)")
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE VELMORA_HOST_MULTIARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELMORA_HOST_MULTIARCH)
    set(VELMORA_HOST_MULTIARCH x86_64-linux-gnu)
endif()
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${VELMORA_HOST_MULTIARCH}/cmake CACHE PATH "Host Qt's CMake packages")
