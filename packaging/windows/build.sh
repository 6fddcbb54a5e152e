#!/bin/bash
# packaging/windows/build.sh: makes dist/hoshifuru-VERSION-windows-x64.zip, the Windows edition,
# with Debian's mingw-w64. Installs what is missing, makes the data set with a native build in
# build/ (make-data runs here), the libraries with packaging/windows/deps.sh and ENet with
# packaging/windows/enet.sh (both cached outside the checkout) and the programs in build-windows/
# (the presets linux and windows). Prints the zip's path.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source tools/setup.sh
install_missing $LINUX_PACKAGES g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 icoutils zip

# The data set, from the native build in build/ (as ./run.sh makes it).
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
cmake --preset linux >/dev/null
nice cmake --build --preset linux -j "$HOSHI_JOBS" --target game-folder >&2

HOSHI_WINDOWS_DEPS=$(packaging/windows/deps.sh)
HOSHI_WINDOWS_ENET=$(packaging/windows/enet.sh)
export HOSHI_WINDOWS_DEPS HOSHI_WINDOWS_ENET
cmake --preset windows >&2
nice cmake --build --preset windows -j "$HOSHI_JOBS" >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=hoshifuru-$version-windows-x64
stage=build-windows/dist/$name
rm -rf "$stage"
cmake --install build-windows --prefix "$stage" --strip >&2
mkdir -p dist
rm -f "dist/$name.zip"
(cd "$(dirname "$stage")" && zip -q -r -X -9 "$root/dist/$name.zip" "$name")
echo "$root/dist/$name.zip"
