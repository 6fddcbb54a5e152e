#!/bin/bash
# packaging/windows/deps.sh: the libraries the game links, built for 64-bit Windows from Debian's
# own sources of the versions the Linux build uses: static libraries, except mpg123, whose licence
# (LGPL) lets a player swap it, so it is a DLL shipped beside the programs. Prints the prefix they
# are installed in.
#
# The prefix is a cache outside the checkout (HOSHI_CACHE of tools/setup.sh), windows-KEY there,
# KEY being a hash of the source versions, this script and the toolchain file: only the first
# build on a machine (or after one of those changes) pays. Builds at the lowest priority.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
packaging=$(dirname "$here")
source "$packaging/../tools/setup.sh"
cache=$HOSHI_CACHE
toolchain=$here/mingw64.cmake
host=x86_64-w64-mingw32
jobs=$HOSHI_JOBS

# The Linux build's libraries, named by their -dev packages: their installed versions pick the
# sources. The order is the build order.
libraries=(zlib1g-dev libpng-dev libogg-dev libvorbis-dev libmpg123-dev libfreetype-dev libsdl2-dev libsdl2-ttf-dev)
tools=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake make pkg-config dpkg-dev)

log() { echo "deps.sh: $*" >&2; }

install_missing "${libraries[@]}" "${tools[@]}"

versions=$("$packaging/deps-sources.sh" --versions "${libraries[@]}")
key=$({ echo "$versions"; cat "$0" "$toolchain"; x86_64-w64-mingw32-gcc-posix --version | head -1; } |
  sha256sum | cut -c1-12)
prefix=$cache/windows-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/windows-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

mapfile -t folders < <("$packaging/deps-sources.sh" "${libraries[@]}")
declare -A src versions_of
mapfile -t version_lines <<<"$versions"
for i in "${!libraries[@]}"; do
  src[${libraries[$i]}]=${folders[$i]}
  versions_of[${libraries[$i]}]=${version_lines[$i]#* }
done

work=$cache/windows-$key.build
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
export CFLAGS="-O2" CXXFLAGS="-O2"
run() { nice -n 19 "$@" >>"$work/log" 2>&1 || { log "failed: $* (see $work/log)"; tail -30 "$work/log" >&2; exit 1; }; }

cmake_build() { # NAME SOURCE-FOLDER CMAKE-OPTIONS...
  local name=$1 source=$2
  shift 2
  run cmake -S "$source" -B "$work/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DHOSHI_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  run cmake --build "$work/$name" -j"$jobs"
  run cmake --install "$work/$name"
}

# Autotools sources are built in a copy: their build writes into the source tree.
copy_of() { cp -a "$1" "$work/$2"; echo "$work/$2"; }

build_zlib() {
  local tree
  tree=$(copy_of "${src[zlib1g-dev]}" zlib)
  (cd "$tree" && CHOST=$host CC=$host-gcc-posix AR=$host-ar RANLIB=$host-ranlib run ./configure --static --prefix="$prefix")
  run make -C "$tree" -j"$jobs" libz.a
  run make -C "$tree" install
}

build_libpng() {
  cmake_build libpng "${src[libpng-dev]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
}

build_libogg() {
  cmake_build libogg "${src[libogg-dev]}" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_libvorbis() {
  cmake_build libvorbis "${src[libvorbis-dev]}" -DBUILD_TESTING=OFF
}

# Only the decoding library: its configure would also pick the build machine's sound systems for
# the output library, which the game does not use. The CPU choice is Debian's for amd64. A DLL
# (bin/libmpg123-0.dll, stripped) with its import library; it needs only the system's DLLs.
build_mpg123() {
  local tree
  tree=$(copy_of "${src[libmpg123-dev]}" mpg123)
  (cd "$tree" && run ./configure --host=$host CC=$host-gcc-posix --prefix="$prefix" --with-cpu=x86-64 \
    --disable-components --enable-libmpg123 --enable-shared --disable-static --disable-modules)
  # Debian's patches leave the build files newer than what autotools made them from.
  local keep=(ACLOCAL=true AUTOCONF=true AUTOMAKE=true AUTOHEADER=true)
  run make -C "$tree" -j"$jobs" "${keep[@]}" src/libmpg123/libmpg123.la
  run make -C "$tree" "${keep[@]}" install-libLTLIBRARIES install-includeHEADERS install-pkgconfigDATA \
    lib_LTLIBRARIES=src/libmpg123/libmpg123.la pkgconfig_DATA=libmpg123.pc \
    include_HEADERS="src/libmpg123/mpg123.h src/libmpg123/fmt123.h"
  run $host-strip --strip-unneeded "$prefix/bin/libmpg123-0.dll"
}

# The game renders TrueType text only: no colour bitmaps, compressed web fonts or shaping. zlib is
# the one built above, as on Debian: FreeType's own copy would clash with it at the link.
build_freetype() {
  cmake_build freetype "${src[libfreetype-dev]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2() {
  cmake_build sdl2 "${src[libsdl2-dev]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# Its build writes a pkg-config file only for the shared library; the static one says the same.
build_sdl2_ttf() {
  cmake_build sdl2_ttf "${src[libsdl2-ttf-dev]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  local version=${versions_of[libsdl2-ttf-dev]}
  cat >"$prefix/lib/pkgconfig/SDL2_ttf.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType font library for SDL2 (static)
Version: ${version%%+*}
Requires: sdl2 freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
EOF
}

# The licence texts the programs must be shipped with, from each library's own source.
copy_licences() {
  local entry package file name
  mkdir -p "$prefix/licences"
  for entry in "zlib1g-dev LICENSE zlib" "libpng-dev LICENSE libpng" "libogg-dev COPYING libogg" \
    "libvorbis-dev COPYING libvorbis" "libmpg123-dev COPYING mpg123" "libfreetype-dev docs/FTL.TXT FreeType" \
    "libsdl2-dev LICENSE.txt SDL2" "libsdl2-ttf-dev LICENSE.txt SDL2_ttf"; do
    read -r package file name <<<"$entry"
    cp "${src[$package]}/$file" "$prefix/licences/$name.txt"
  done
}

: >"$prefix/BUILD-TIMES"
for step in zlib libpng libogg libvorbis mpg123 freetype sdl2 sdl2_ttf; do
  start=$(date +%s)
  log "building $step"
  "build_$step"
  echo "$step $(($(date +%s) - start)) s" >>"$prefix/BUILD-TIMES"
done
copy_licences
echo "$versions" >"$prefix/VERSIONS"
printf '%s\n' "${folders[@]}" >"$prefix/SOURCES"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
