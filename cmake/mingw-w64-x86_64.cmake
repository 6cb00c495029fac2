# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DWINGMERE_WINDOWS_PREFIX=DIR ...
# DIR holds the libraries built for Windows (scripts/windows-libs.sh); only
# it and the compiler's own folder are searched, so the host's Linux
# libraries and headers never leak into a Windows build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WINGMERE_MINGW x86_64-w64-mingw32)
# The posix flavour: its libstdc++ has std::thread and std::mutex.
set(CMAKE_C_COMPILER ${WINGMERE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WINGMERE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${WINGMERE_MINGW}-windres)
set(CMAKE_AR ${WINGMERE_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${WINGMERE_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile re-reads this file in a project of its own: pass it the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WINGMERE_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${WINGMERE_MINGW})
if(WINGMERE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${WINGMERE_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
