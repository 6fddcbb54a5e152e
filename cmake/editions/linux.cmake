# The Linux edition, the home one: the system's libraries (ENet for the network among them), the
# desktop's window, the font found through fontconfig and its library loaded at run time. Installed
# as games are laid out on Linux, and packed into a Debian package by packaging/.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# The font's libraries are loaded at run time (kit/video/FontLibrary.h): only their headers are used.
add_library(hoshi_font_headers INTERFACE)
target_include_directories(hoshi_font_headers INTERFACE ${SDL2TTF_INCLUDE_DIRS} ${FONTCONFIG_INCLUDE_DIRS})
set(HOSHI_PLATFORM_LIBRARIES PkgConfig::SDL2 hoshi_font_headers PkgConfig::PNG PkgConfig::ZLIB
  PkgConfig::VORBISFILE PkgConfig::MPG123 Threads::Threads ${CMAKE_DL_LIBS})

set(HOSHI_PLATFORM_FILES FilesPosix FileLockPosix SharedStorageNone CodePagesIconv LibraryDl FolderWatchInotify
  WindowSystemLinux TimingLinux PlacesXdg ProcessesPosix WorkersFork MemoryPosix WorkerThreadsStd TransportEnet
  UdpSocketsPosix)
set(HOSHI_PLATFORM_LINKS PkgConfig::SDL2 PkgConfig::ENET ${CMAKE_DL_LIBS})
set(HOSHI_KIT_FILES
  kit/driver/desktop/WindowDriver.cpp kit/driver/desktop/ScriptedWindowDriver.cpp kit/driver/desktop/FramePacer.cpp
  kit/driver/desktop/PlatformDriversDesktop.cpp
  kit/video/font/FontLibraryLoaded.cpp kit/video/font/FontFileFontconfig.cpp)

set(HOSHI_GAME_MAIN app/main.cpp)
set(HOSHI_SHIPPED_TOOLS headless datapack chunk-check)
# A cross build makes the programs and the kit only: the data set is made by make-data on the build
# machine, so it, the tests and the benchmarks come from a native build.
set(HOSHI_PROGRAMS_ONLY ${CMAKE_CROSSCOMPILING})
set(HOSHI_PACKAGING packaging)

# The game under games/, the tools under bin/, the data under share/games/hoshifuru/. The programs
# find the data relative to their own folder, so a prefix can be moved as a whole.
include(GNUInstallDirs)
set(HOSHI_GAMES_DIR games)
set(HOSHI_TOOLS_DIR ${CMAKE_INSTALL_BINDIR})
set(HOSHI_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/games/hoshifuru)
