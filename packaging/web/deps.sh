#!/bin/sh
# Builds the libraries the browser edition links (SDL2, SDL2_ttf, FreeType, libpng, zlib, libogg,
# libvorbis with vorbisfile, mpg123) with emscripten, static, from Debian's source packages of the
# versions the Linux build uses. The result goes to a cache outside the checkout,
# ~/.cache/hoshifuru/web-KEY/, keyed by the source versions, the compiler and this recipe, so a
# second run only checks that the cache is whole. Prints the prefix on its last line.
#
#   packaging/web/deps.sh            # build what is missing, print the prefix
#
# Everything but mpg123 is compiled file by file from a list written here: the configure steps of
# these libraries link a program per check, which under emscripten costs more than the library.
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
CACHE=${HOSHIFURU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoshifuru}
JOBS=${JOBS:-2}
export NODE_PATH=/usr/share/nodejs   # emscripten's optimiser needs acorn, which Debian puts there
export EMSDK_PYTHON=/usr/bin/python3  # Debian's, which emscripten is packaged for

"$ROOT/packaging/web/tools.sh"

# The libraries of the Linux build, as installed Debian packages; their sources come at the same
# versions through the shared source download.
PACKAGES="libsdl2-dev libsdl2-ttf-dev libfreetype-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev libmpg123-dev"
VERSIONS=$("$ROOT/packaging/deps-sources.sh" --versions $PACKAGES)
KEY=$( { echo "$VERSIONS"; EMSDK_PYTHON=/usr/bin/python3 emcc --version | head -n 1; cat "$0"; } | sha256sum | cut -c1-16)
PREFIX=$CACHE/web-$KEY
if [ -f "$PREFIX/DONE" ]; then echo "$PREFIX"; exit 0; fi

# shellcheck disable=SC2086
set -- $("$ROOT/packaging/deps-sources.sh" $PACKAGES)
SDL=$1 TTF=$2 FT=$3 PNG=$4 ZLIB=$5 OGG=$6 VORBIS=$7 MPG=$8
WORK=$CACHE/web-$KEY.work
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX/include/SDL2" "$PREFIX/lib/pkgconfig" "$WORK"
CFLAGS="-O2 -ffp-contract=off"
started=$(date +%s)

# compile_lib NAME "FLAGS" FILE...: the files (relative to the working folder) compiled into
# libNAME.a. Each start of emcc costs a Python and a clang start-up, so one run compiles a share
# of a folder's files at once (a folder's files have distinct names), JOBS runs at a time.
compile_lib() {
  name=$1 flags=$2; shift 2
  t0=$(date +%s)
  rm -rf "$WORK/$name"
  printf '%s\n' "$@" | awk -v jobs="$JOBS" '
    { d = $0; if (!sub(/\/[^\/]*$/, "", d)) d = "."; i = n[d]++ % jobs; k = d "#" i; f[k] = f[k] " " $0 }
    END { for (k in f) print k f[k] }' |
  SRC_DIR=$(pwd) OBJ_DIR="$WORK/$name" FLAGS="$CFLAGS $flags" xargs -L 1 -P "$JOBS" sh -c '
    out="$OBJ_DIR/in$(echo "$1" | tr "/#" "__")"; shift
    mkdir -p "$out" && cd "$out" && for f; do set -- "$@" "$SRC_DIR/$f"; shift; done &&
    nice -n 19 emcc $FLAGS -c "$@"' sh
  emar rcs "$PREFIX/lib/lib$name.a" "$WORK/$name"/*/*.o
  echo "deps.sh: lib$name.a: $# files, $(( $(date +%s) - t0 )) s" >&2
}

# pc NAME "LIBS" ["CFLAGS"] ["REQUIRES"]: a pkg-config file, so the game's build finds the library
# the same way as on Linux.
pc() {
  cat > "$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
Name: $1
Description: $1 for emscripten (hoshifuru web build)
Version: 0
Requires: ${4:-}
Libs: -L\${prefix}/lib $2
Cflags: -I\${prefix}/include ${3:-}
EOF
}

# zlib
(cd "$ZLIB" && compile_lib z "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
  adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c \
  inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c)
cp "$ZLIB/zlib.h" "$ZLIB/zconf.h" "$PREFIX/include/"
pc zlib "-lz"

# libpng, with its configuration as shipped
cp "$PNG/scripts/pnglibconf.h.prebuilt" "$PNG/pnglibconf.h"
(cd "$PNG" && compile_lib png "-I$PREFIX/include" \
  png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
  pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
cp "$PNG/png.h" "$PNG/pngconf.h" "$PNG/pnglibconf.h" "$PREFIX/include/"
pc libpng "-lpng" "" zlib

# libogg; its configure only writes the sizes of the integer types
mkdir -p "$PREFIX/include/ogg"
cat > "$PREFIX/include/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
cp "$OGG/include/ogg/ogg.h" "$OGG/include/ogg/os_types.h" "$PREFIX/include/ogg/"
(cd "$OGG/src" && compile_lib ogg "-I$PREFIX/include" bitwise.c framing.c)
pc ogg "-logg"

# libvorbis (the sources of libvorbis_la in lib/Makefile.am) and vorbisfile
mkdir -p "$PREFIX/include/vorbis"
cp "$VORBIS"/include/vorbis/*.h "$PREFIX/include/vorbis/"
(cd "$VORBIS/lib" && compile_lib vorbis "-I$PREFIX/include -I$VORBIS/lib" \
  mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c synthesis.c psy.c info.c \
  floor1.c floor0.c res0.c mapping0.c registry.c codebook.c sharedbook.c lookup.c bitrate.c)
(cd "$VORBIS/lib" && compile_lib vorbisfile "-I$PREFIX/include -I$VORBIS/lib" vorbisfile.c)
pc vorbis "-lvorbis" "" ogg
pc vorbisfile "-lvorbisfile" "" vorbis

# FreeType: the modules a TrueType font needs, listed in a module header of our own
cat > "$WORK/ftmodule-web.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
(cd "$FT/src" && compile_lib freetype "-I$FT/include -I$PREFIX/include -DFT2_BUILD_LIBRARY \
  -DFT_CONFIG_OPTION_SYSTEM_ZLIB -DFT_CONFIG_MODULES_H=<$WORK/ftmodule-web.h>" \
  base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c base/ftglyph.c \
  base/ftbitmap.c base/ftmm.c base/ftstroke.c base/ftsynth.c \
  autofit/autofit.c truetype/truetype.c cff/cff.c psaux/psaux.c psnames/psnames.c \
  pshinter/pshinter.c sfnt/sfnt.c smooth/smooth.c gzip/ftgzip.c)
mkdir -p "$PREFIX/include/freetype2"
cp -r "$FT/include/ft2build.h" "$FT/include/freetype" "$PREFIX/include/freetype2/"
pc freetype2 "-lfreetype" "-I\${prefix}/include/freetype2" zlib

# SDL2: the generic parts and the emscripten drivers, with the configuration header SDL ships for
# emscripten (no threads unless built with them, which the game is not)
cd "$SDL/src"
compile_lib SDL2 "-I$SDL/include -I$SDL/src/video/khronos" \
  *.c atomic/*.c audio/*.c audio/disk/*.c audio/dummy/*.c audio/emscripten/*.c cpuinfo/*.c \
  dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c \
  joystick/*.c joystick/emscripten/*.c joystick/virtual/*.c libm/*.c loadso/dlopen/*.c \
  locale/*.c locale/emscripten/*.c misc/*.c misc/emscripten/*.c power/*.c power/emscripten/*.c \
  render/*.c render/opengles2/*.c render/software/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c \
  thread/*.c thread/generic/*.c timer/*.c timer/unix/*.c video/*.c video/dummy/*.c \
  video/emscripten/*.c video/yuv2rgb/*.c
cd - >/dev/null
cp "$SDL"/include/*.h "$PREFIX/include/SDL2/"
pc sdl2 "-lSDL2" "-I\${prefix}/include/SDL2"

# SDL2_ttf over that FreeType, without HarfBuzz (the game lays out its own lines)
(cd "$TTF" && compile_lib SDL2_ttf "-I$PREFIX/include/SDL2 -I$PREFIX/include/freetype2 \
  -DTTF_USE_HARFBUZZ=0" SDL_ttf.c)
cp "$TTF/SDL_ttf.h" "$PREFIX/include/SDL2/"
pc SDL2_ttf "-lSDL2_ttf" "-I\${prefix}/include/SDL2" "sdl2 freetype2"

# mpg123 keeps its configure: its decoder choice and its headers come from it. A copy of the
# source is configured, so the shared source folder stays clean.
t0=$(date +%s)
rm -rf "$WORK/mpg123" && cp -r "$MPG" "$WORK/mpg123"
(cd "$WORK/mpg123" && nice -n 19 emconfigure ./configure --host=wasm32-unknown-none \
   --with-cpu=generic_fpu --disable-components --enable-libmpg123 --disable-shared \
   --enable-static --disable-modules --prefix="$PREFIX" CFLAGS="$CFLAGS" >"$WORK/mpg123.log" 2>&1 &&
 nice -n 19 emmake make -j"$JOBS" ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true \
   >>"$WORK/mpg123.log" 2>&1 &&
 emmake make install ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true >>"$WORK/mpg123.log" 2>&1) ||
  { tail -n 30 "$WORK/mpg123.log" >&2; exit 1; }
echo "deps.sh: libmpg123.a: configure and make, $(( $(date +%s) - t0 )) s" >&2

rm -rf "$WORK"
echo "built $(date -u +%FT%TZ) in $(( $(date +%s) - started )) s" > "$PREFIX/DONE"
echo "deps.sh: all libraries in $(( $(date +%s) - started )) s" >&2
echo "$PREFIX"
