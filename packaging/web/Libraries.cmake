# The browser edition's libraries: static, built with emscripten by packaging/web/deps.sh and found
# through its pkg-config files (packaging/web/build.sh points PKG_CONFIG_LIBDIR at them). SDL_ttf
# is linked, not loaded: a page has no libraries to load.
find_package(PkgConfig REQUIRED)
# The libraries are outside emscripten's system root, where its toolchain file would look alone.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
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
# The desktop's files of the kit: the window, its pacing and the font found through fontconfig.
set(HOSHI_KIT_EXCLUDE kit/driver/WindowDriver.cpp kit/driver/ScriptedWindowDriver.cpp
  kit/driver/PlatformDriversDesktop.cpp kit/driver/FramePacer.cpp kit/video/FontLibrary.cpp kit/video/FontFileFontconfig.cpp)
