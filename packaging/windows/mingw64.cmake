# Cross build for 64-bit Windows with Debian's mingw-w64. The -posix compilers: the default ones
# have no std::thread, std::mutex or std::async.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the compiler's own tree and from the prefix the dependencies
# were built into (HOSHI_WINDOWS_DEPS, passed on the command line or in the environment).
if(NOT HOSHI_WINDOWS_DEPS AND DEFINED ENV{HOSHI_WINDOWS_DEPS})
  set(HOSHI_WINDOWS_DEPS $ENV{HOSHI_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${HOSHI_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
