# The Windows edition, cross-built with Debian's mingw-w64 (packaging/windows/build.sh): the
# desktop's window, the font shipped beside the program and its library linked. One folder, as a
# player unpacks the zip packaging/windows/ makes.
#
# The libraries: static ones from the prefix packaging/windows/deps.sh builds (HOSHI_WINDOWS_DEPS;
# their pkg-config files name what each needs from Windows), linked into every program with the C
# and C++ run-time, so the programs run on a Windows with nothing installed; mpg123 alone is a DLL
# (HOSHI_MPG123_DLL), shipped beside the programs, which a player may replace, as its licence
# (LGPL) asks. ENet, for the transport, is a static library of its own prefix (HOSHI_WINDOWS_ENET,
# from packaging/windows/enet.sh), linked by the platform seam alone.
if(NOT HOSHI_WINDOWS_DEPS)
  message(FATAL_ERROR "Give the prefix packaging/windows/deps.sh prints as HOSHI_WINDOWS_DEPS (the preset windows "
    "takes it from the environment: HOSHI_WINDOWS_DEPS=$(packaging/windows/deps.sh) cmake --preset windows)")
endif()
if(NOT HOSHI_WINDOWS_ENET)
  message(FATAL_ERROR "Give the prefix packaging/windows/enet.sh prints as HOSHI_WINDOWS_ENET (the preset windows "
    "takes it from the environment: HOSHI_WINDOWS_ENET=$(packaging/windows/enet.sh) cmake --preset windows)")
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} ${HOSHI_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The prefix may have moved since it was built (a cache copied from another machine).
set(PKG_CONFIG_ARGN --define-prefix)
pkg_check_modules(WINDOWS_DEPS REQUIRED sdl2 SDL2_ttf freetype2 libpng zlib vorbisfile libmpg123)

# SDL's own start-up code and its GUI flag are for programs that hand main() to SDL; ours keep
# their main(), and only the game program is a window program (see packaging/windows/).
set(link_flags ${WINDOWS_DEPS_STATIC_LDFLAGS})
list(FILTER link_flags EXCLUDE REGEX "^(-lSDL2main|-mwindows|-lmpg123)$")
# By its import library's path: -static would look for a static libmpg123.a only.
list(APPEND link_flags ${HOSHI_WINDOWS_DEPS}/lib/libmpg123.dll.a)
set(HOSHI_MPG123_DLL ${HOSHI_WINDOWS_DEPS}/bin/libmpg123-0.dll)
if(NOT EXISTS ${HOSHI_MPG123_DLL})
  message(FATAL_ERROR "${HOSHI_MPG123_DLL} is missing: rebuild the libraries with packaging/windows/deps.sh")
endif()
add_library(hoshi_windows_libraries INTERFACE)
target_include_directories(hoshi_windows_libraries INTERFACE ${HOSHI_WINDOWS_DEPS}/include
  ${WINDOWS_DEPS_STATIC_INCLUDE_DIRS})
target_compile_definitions(hoshi_windows_libraries INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(hoshi_windows_libraries INTERFACE ${link_flags})
set(HOSHI_PLATFORM_LIBRARIES hoshi_windows_libraries Threads::Threads)

# ENet needs Windows' sockets and its millisecond clock.
if(NOT EXISTS ${HOSHI_WINDOWS_ENET}/lib/libenet.a)
  message(FATAL_ERROR "${HOSHI_WINDOWS_ENET}/lib/libenet.a is missing: build it with packaging/windows/enet.sh")
endif()
add_library(hoshi_windows_enet INTERFACE)
target_include_directories(hoshi_windows_enet INTERFACE ${HOSHI_WINDOWS_ENET}/include)
target_link_libraries(hoshi_windows_enet INTERFACE ${HOSHI_WINDOWS_ENET}/lib/libenet.a ws2_32 winmm)
add_link_options(-static)

set(HOSHI_PLATFORM_FILES FilesWindows FileLockWindows SharedStorageNone CodePagesWindows LibraryWindows
  FolderWatchNone WindowSystemWindows TimingWindows PlacesWindows ProcessesWindows WorkersWindows MemoryWindows
  WideTextWindows WorkerThreadsStd TransportEnet)
set(HOSHI_PLATFORM_LINKS hoshi_windows_libraries hoshi_windows_enet psapi)
set(HOSHI_KIT_FILES
  kit/driver/desktop/WindowDriver.cpp kit/driver/desktop/ScriptedWindowDriver.cpp kit/driver/desktop/FramePacer.cpp
  kit/driver/desktop/PlatformDriversDesktop.cpp
  kit/video/font/FontLibraryLinked.cpp kit/video/font/FontFileShipped.cpp)

set(HOSHI_GAME_MAIN app/main.cpp)
set(HOSHI_SHIPPED_TOOLS headless datapack chunk-check)
set(HOSHI_PROGRAMS_ONLY ON)
set(HOSHI_PACKAGING packaging/windows)

# The game is one folder, as a player unpacks it: programs and data side by side.
set(HOSHI_GAMES_DIR .)
set(HOSHI_TOOLS_DIR .)
set(HOSHI_DATA_DIR .)
