# The browser edition, built with emscripten (packaging/web/build.sh): the page's canvas and main
# loop, the font shipped in the page's data and its library linked (a page has no libraries to
# load). No converter for code page 932, no devices folder to watch, no threads to spare, no network
# yet.
#
# The libraries: static, built with emscripten by packaging/web/deps.sh into the prefix given as
# HOSHI_WEB_DEPS, and found through its pkg-config files.
if(NOT HOSHI_WEB_DEPS)
  message(FATAL_ERROR "Give the prefix packaging/web/deps.sh prints as HOSHI_WEB_DEPS (the preset web takes it "
    "from the environment: HOSHI_WEB_DEPS=$(packaging/web/deps.sh | tail -n 1) cmake --preset web)")
endif()
find_package(PkgConfig REQUIRED)
set(ENV{PKG_CONFIG_LIBDIR} ${HOSHI_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The libraries are outside emscripten's system root, where its toolchain file would look alone.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
# Static libraries: what each needs beneath it (vorbisfile's vorbis and ogg, SDL_ttf's FreeType)
# is named only for a static link.
set(PKG_CONFIG_ARGN --static)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
add_library(hoshi_font_headers INTERFACE)
target_link_libraries(hoshi_font_headers INTERFACE PkgConfig::SDL2TTF)
set(HOSHI_PLATFORM_LIBRARIES PkgConfig::SDL2 hoshi_font_headers PkgConfig::PNG PkgConfig::ZLIB PkgConfig::VORBISFILE
  PkgConfig::MPG123)

set(HOSHI_PLATFORM_FILES FilesPosix FileLockPosix SharedStoragePage CodePagesTable FolderWatchNone PlacesXdg
  ProcessesPosix MemoryPosix WorkerThreadsNone PageEmscripten TransportNone)
set(HOSHI_PLATFORM_LINKS PkgConfig::SDL2 ${CMAKE_DL_LIBS})
set(HOSHI_KIT_FILES
  kit/driver/browser/CanvasDriver.cpp kit/driver/browser/CanvasOutput.cpp kit/driver/browser/ScriptedCanvasDriver.cpp
  kit/driver/browser/PlatformDriversBrowser.cpp kit/driver/browser/MainLoopBrowser.cpp
  kit/video/font/FontLibraryLinked.cpp kit/video/font/FontFileShipped.cpp)

# The program is hoshifuru.js and hoshifuru.wasm; packaging/web/ makes the page around them.
set(HOSHI_GAME_MAIN app/web/BrowserMain.cpp)
set(HOSHI_SHIPPED_TOOLS)
set(HOSHI_PROGRAMS_ONLY ON)
set(HOSHI_PACKAGING packaging/web)

# The page is one folder, program and data side by side (the program is told where its data is).
set(HOSHI_GAMES_DIR .)
set(HOSHI_TOOLS_DIR .)
set(HOSHI_DATA_DIR .)
