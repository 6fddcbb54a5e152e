# The libraries of the Windows build: static ones from the prefix packaging/windows/deps.sh
# builds (its pkg-config files name what each needs from Windows), linked into every program with
# the C and C++ run-time, so the programs run on a Windows with nothing installed; mpg123 alone is
# a DLL (HOSHI_MPG123_DLL), shipped beside the programs, which a player may replace, as its licence
# (LGPL) asks.
if(NOT HOSHI_WINDOWS_DEPS)
  message(FATAL_ERROR "Give the prefix of packaging/windows/deps.sh as HOSHI_WINDOWS_DEPS")
endif()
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
add_link_options(-static)
