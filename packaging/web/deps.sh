#!/bin/sh
# Builds the libraries the browser edition links (SDL2, SDL2_ttf, FreeType, libpng, zlib, libogg,
# libvorbis with vorbisfile, mpg123) with emscripten, static, from Debian's source packages of the
# versions the Linux build uses. The result goes to a cache outside the checkout,
# ~/.cache/hoshifuru/web-KEY/, keyed by the source versions, the compiler and this recipe, so a
# second run only checks that the cache is whole. Prints the prefix on its last line.
#
#   packaging/web/deps.sh            # build what is missing, print the prefix
#
# Everything is compiled file by file from lists written here: the configure steps of these
# libraries link a program per check, which under emscripten costs more than the library.
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
. "$ROOT/tools/setup.sh"
CACHE=$HOSHI_CACHE
JOBS=$HOSHI_JOBS
export NODE_PATH=/usr/share/nodejs   # emscripten's optimiser needs acorn, which Debian puts there
export EMSDK_PYTHON=/usr/bin/python3  # Debian's, which emscripten is packaged for

install_missing emscripten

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
# FreeType flattens curves one way on x86-64 and arm64 and another way elsewhere, which moves a
# few pixels of some glyphs by a shade; the browser takes the x86-64 way, so text comes out as on
# Linux, pixel for pixel. The switch is patched in a copy: the shared sources stay as Debian has them.
rm -rf "$WORK/freetype-src" && cp -r "$FT/src" "$WORK/freetype-src"
sed -i 's/^    defined( __aarch64__ ) || \\$/    defined( __aarch64__ ) || defined( __wasm__ ) || \\/' \
  "$WORK/freetype-src/smooth/ftgrays.c"
grep -q "defined( __wasm__ )" "$WORK/freetype-src/smooth/ftgrays.c" ||
  { echo "deps.sh: FreeType's curve flattening switch is not where it was" >&2; exit 1; }
(cd "$WORK/freetype-src" && compile_lib freetype "-I$FT/include -I$PREFIX/include -DFT2_BUILD_LIBRARY \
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

# mpg123: its configure takes the better part of half an hour under emscripten here (every check
# links a program) and then builds the programs as well. What libmpg123 takes from it is written
# here instead: its answers for emscripten (a 32-bit long and size_t, a 64-bit off_t, the C
# library's headers), the generic floating-point decoder of --with-cpu=generic_fpu and the
# optimisation flags it adds.
mkdir -p "$WORK/mpg123-config"
cat > "$WORK/mpg123-config/config.h" <<'EOF'
#define ACCURATE_ROUNDING 1
#define BUILD_NO_LARGENAME 1
#define FRAME_INDEX 1
#define GAPLESS 1
#define HAVE_ATOLL 1
#define HAVE_DIRENT_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_LIMITS_H 1
#define HAVE_SIGNAL_H 1
#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRERROR 1
#define HAVE_STRINGS_H 1
#define HAVE_STRING_H 1
#define HAVE_SYS_SELECT_H 1
#define HAVE_SYS_SIGNAL_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_SYS_TIME_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_UNISTD_H 1
#define IEEE_FLOAT 1
#define INDEX_SIZE 1000
#define LFS_ALIAS_BITS 64
#define PACKAGE_VERSION "MPG123_VERSION"
#define SIZEOF_INT32_T 4
#define SIZEOF_LONG 4
#define SIZEOF_OFF_T 8
#define SIZEOF_SIZE_T 4
#define SIZEOF_SSIZE_T 4
#define USE_NEW_HUFFTABLE 1
#define lfs_alias_t off_t
EOF
MPG_VERSION=$(sed -n 's/^AC_INIT(\[mpg123\], \[\([^]]*\)\].*/\1/p' "$MPG/configure.ac")
MPG_API=$(sed -n 's/^API_VERSION=//p' "$MPG/configure.ac")
sed -i "s/MPG123_VERSION/$MPG_VERSION/" "$WORK/mpg123-config/config.h"
sed -e "s/@PACKAGE_VERSION@/$MPG_VERSION/" -e "s/@API_VERSION@/$MPG_API/" -e "s/@BUILD_NO_LARGENAME@/1/" \
  -e "s|@INCLUDE_STDLIB_H@|#include <stdlib.h>|" -e "s|@INCLUDE_SYS_TYPE_H@|#include <sys/types.h>|" \
  "$MPG/src/libmpg123/mpg123.h.in" > "$PREFIX/include/mpg123.h"
cp "$MPG/src/libmpg123/fmt123.h" "$PREFIX/include/"
(cd "$MPG/src" && compile_lib mpg123 "-I$WORK/mpg123-config -I$MPG/src -I$MPG/src/compat -I$MPG/src/libmpg123 \
  -I$PREFIX/include -DHAVE_CONFIG_H -DGENERIC -DOPT_GENERIC -DREAL_IS_FLOAT -DNOXFERMEM -fomit-frame-pointer \
  -finline-functions -ffast-math -ffp-contract=off" \
  compat/compat.c compat/compat_str.c libmpg123/parse.c libmpg123/frame.c libmpg123/format.c \
  libmpg123/dct64.c libmpg123/id3.c libmpg123/optimize.c libmpg123/readers.c libmpg123/tabinit.c \
  libmpg123/libmpg123.c libmpg123/index.c libmpg123/layer1.c libmpg123/layer2.c libmpg123/layer3.c \
  libmpg123/equalizer.c libmpg123/synth_8bit.c libmpg123/synth.c libmpg123/synth_s32.c \
  libmpg123/synth_real.c libmpg123/lfs_alias.c libmpg123/icy.c libmpg123/icy2utf8.c libmpg123/feature.c \
  libmpg123/ntom.c libmpg123/stringbuf.c)
pc libmpg123 "-lmpg123"

rm -rf "$WORK"
echo "built $(date -u +%FT%TZ) in $(( $(date +%s) - started )) s" > "$PREFIX/DONE"
echo "deps.sh: all libraries in $(( $(date +%s) - started )) s" >&2
echo "$PREFIX"
