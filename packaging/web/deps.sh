#!/bin/sh
# Builds the libraries the browser edition links (SDL2, SDL2_ttf, FreeType, libpng, zlib, libogg,
# libvorbis with vorbisfile, mpg123) with emscripten, static, from Debian's source packages of the
# versions the Linux build uses. The result goes to a cache outside the checkout,
# ~/.cache/hoshifuru/web-KEY/, keyed by the source versions, the compiler and this recipe, so a
# second run only checks that the cache is whole. Prints the prefix on its last line.
#
#   packaging/web/deps.sh            # build what is missing, print the prefix
#
# Each library is built by its own build system (CMake, or configure and make) under emscripten's
# wrappers. Their configure steps link a program per check, which under emscripten takes many
# minutes; the answers are kept apart, in ~/.cache/hoshifuru/web-configure/, by library source,
# compiler and options, so that only the first build of each on a machine asks them (remove the
# folder to have them asked again).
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
KEY=$( { echo "$VERSIONS"; EMSDK_PYTHON=/usr/bin/python3 emcc --version | sed -n 1p; cat "$0" "$HERE/freetype-2.12.1-curves.patch"; } | sha256sum | cut -c1-16)
PREFIX=$CACHE/web-$KEY
if [ -f "$PREFIX/DONE" ]; then echo "$PREFIX"; exit 0; fi

# shellcheck disable=SC2086
set -- $("$ROOT/packaging/deps-sources.sh" $PACKAGES)
SDL=$1 TTF=$2 FT=$3 PNG=$4 ZLIB=$5 OGG=$6 VORBIS=$7 MPG=$8
WORK=$CACHE/web-$KEY.work
ANSWERS=$CACHE/web-configure
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX" "$WORK" "$ANSWERS"
CFLAGS="-O2 -ffp-contract=off"
COMPILER=$(emcc --version | sed -n 1p)
# What runs the checks that run a program (CMake's sizes of types): emcmake's choice of node
# options is for an older node, which this one refuses.
RUNNER="$(command -v node);--no-experimental-fetch"
started=$(date +%s)

# step LOG COMMAND...: one step of a library's build at the lowest priority; its output goes to
# the library's log, shown when the step fails.
step() {
  log=$WORK/$1.log; shift
  nice -n 19 "$@" >>"$log" 2>&1 || { echo "deps.sh: failed: $* (see $log)" >&2; tail -n 40 "$log" >&2; exit 1; }
}

# answers_for NAME SOURCE OPTION...: where the configure answers of a library are kept. They hold
# for the same sources, compiler, flags, runner and options, whatever the prefix.
answers_for() {
  echo "$ANSWERS/$1-$(shift; printf '%s\n' "$COMPILER" "$CFLAGS" "$RUNNER" "$@" | sha256sum | cut -c1-16)"
}

# cmake_build NAME SOURCE OPTION...: configures, builds and installs a CMake project into the
# prefix. The checks run unoptimised (the flags are the release configuration's), which links
# them faster; the answers of an earlier run are given to CMake beforehand.
cmake_build() {
  name=$1 source=$2; shift 2
  t0=$(date +%s)
  answers=$(answers_for "$name" "$(basename "$source")" "$@").cmake
  seed=; [ ! -f "$answers" ] || seed=-C$answers
  step "$name" emcmake cmake -S "$source" -B "$WORK/$name" ${seed:+"$seed"} \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_CROSSCOMPILING_EMULATOR="$RUNNER" -DBUILD_SHARED_LIBS=OFF "$@"
  t1=$(date +%s)
  [ -n "$seed" ] || keep_answers "$WORK/$name/CMakeCache.txt" "$answers"
  step "$name" cmake --build "$WORK/$name" -j"$JOBS"
  step "$name" cmake --install "$WORK/$name"
  echo "deps.sh: $name: configure $(( t1 - t0 )) s, build $(( $(date +%s) - t1 )) s" >&2
}

# keep_answers CMAKECACHE FILE: the results of CMake's configure checks (the entries its check
# modules describe as "Have ...", "Test ...", "CHECK_TYPE_SIZE: ..." or "Result of TRY_COMPILE"),
# with those descriptions, as a file for cmake -C. Written once, by the run that asked them.
keep_answers() {
  awk '/^\/\/(Have |Test |CHECK_TYPE_SIZE: |Result of TRY_COMPILE$)/ { doc = substr($0, 3); next }
    doc != "" && /^[A-Za-z0-9_]+:INTERNAL=/ {
      i = index($0, ":INTERNAL=")
      printf "set(%s \"%s\" CACHE INTERNAL \"%s\")\n", substr($0, 1, i - 1), substr($0, i + 10), doc }
    { doc = "" }' "$1" > "$2.new"
  mv "$2.new" "$2"
}

# zlib: its configure is a short script of its own, run in a copy because it writes into the tree
cp -a "$ZLIB" "$WORK/zlib-src"
t0=$(date +%s)
(cd "$WORK/zlib-src" && step zlib env CFLAGS="$CFLAGS" emconfigure ./configure --static --prefix="$PREFIX")
step zlib emmake make -C "$WORK/zlib-src" -j"$JOBS" install
echo "deps.sh: zlib: $(( $(date +%s) - t0 )) s" >&2

# libpng: portable C only (emscripten's CMake platform calls the processor an x86, which would
# bring in SSE code)
cmake_build libpng "$PNG" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
cmake_build libogg "$OGG" -DBUILD_TESTING=OFF -DINSTALL_DOCS=OFF
cmake_build libvorbis "$VORBIS"

# FreeType, in a copy with the patch beside this script (it says why), over the zlib above and
# none of the other libraries it can use (for colour bitmaps, compressed fonts and shaping)
cp -a "$FT" "$WORK/$(basename "$FT")"
step freetype patch -d "$WORK/$(basename "$FT")" -p1 --fuzz=0 --forward -i "$HERE/freetype-2.12.1-curves.patch"
cmake_build freetype "$WORK/$(basename "$FT")" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL2 with its emscripten drivers, without threads (the game is built without them); like the
# other libraries, built once per key, without a compiler cache
cmake_build sdl2 "$SDL" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF -DSDL_CCACHE=OFF

# SDL2_ttf without HarfBuzz (the game lays out its own lines). Its build writes a pkg-config file
# only for a shared library; the static one's comes from the same template.
cmake_build sdl2_ttf "$TTF" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# shellcheck disable=SC2016 # the file's own ${prefix} references, not the shell's
sed -e "s|@prefix@|$PREFIX|" -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${exec_prefix}/lib|' \
  -e 's|@includedir@|${prefix}/include|' -e "s|@VERSION@|$(basename "$TTF" | sed 's/^[^_]*_//; s/[+-].*//')|" \
  -e "s|@SDL_VERSION@|$(sed -n 's/^set(SDL_REQUIRED_VERSION \(.*\))$/\1/p' "$TTF/CMakeLists.txt")|" \
  -e 's|@PC_REQUIRES@|freetype2|' -e 's|@PC_LIBS@||' "$TTF/SDL2_ttf.pc.in" > "$PREFIX/lib/pkgconfig/SDL2_ttf.pc"

# mpg123: the decoding library alone, with its portable floating-point decoder, built outside its
# tree; configure's answers are kept as its config.cache. Its build would also make the programs
# and the output library, so only the decoding library is made and installed; --with-audio=dummy
# keeps configure from looking for the sound systems the output library plays through.
t0=$(date +%s)
MPG_OPTIONS="--host=wasm32-unknown-none --with-cpu=generic_fpu --with-audio=dummy --disable-modules --disable-shared --enable-static"
# shellcheck disable=SC2086
answers=$(answers_for mpg123 "$(basename "$MPG")" $MPG_OPTIONS).cache
mkdir -p "$WORK/mpg123"
# shellcheck disable=SC2086
(cd "$WORK/mpg123" && step mpg123 emconfigure "$MPG/configure" --cache-file="$answers" --prefix="$PREFIX" \
  $MPG_OPTIONS CFLAGS="$CFLAGS")
t1=$(date +%s)
step mpg123 emmake make -C "$WORK/mpg123" -j"$JOBS" src/libmpg123/libmpg123.la
step mpg123 make -C "$WORK/mpg123" install-libLTLIBRARIES install-includeHEADERS install-nodist_includeHEADERS \
  install-pkgconfigDATA lib_LTLIBRARIES=src/libmpg123/libmpg123.la pkgconfig_DATA=libmpg123.pc \
  include_HEADERS=src/libmpg123/fmt123.h nodist_include_HEADERS=src/libmpg123/mpg123.h
echo "deps.sh: mpg123: configure $(( t1 - t0 )) s, build $(( $(date +%s) - t1 )) s" >&2

rm -rf "$WORK"
echo "built $(date -u +%FT%TZ) in $(( $(date +%s) - started )) s" > "$PREFIX/DONE"
echo "deps.sh: all libraries in $(( $(date +%s) - started )) s" >&2
echo "$PREFIX"
