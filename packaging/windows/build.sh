#!/bin/bash
# packaging/windows/build.sh: makes dist/hoshifuru-VERSION-windows-x64.zip, the Windows edition,
# with Debian's mingw-w64. Installs what is missing (as root), makes the data set with a native
# build in build/ (make-data runs here), the libraries with packaging/windows/deps.sh (cached
# outside the checkout) and the programs in build-windows/. Prints the zip's path.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 icoutils librsvg2-bin fonts-ipafont-gothic zip)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The data set, from the native build in build/ (as ./run.sh makes it).
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
source tools/setup.sh
install_missing >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice cmake --build build -j2 --target game-folder >&2

deps=$(packaging/windows/deps.sh)

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DHOSHI_WINDOWS_DEPS="$deps" -DHOSHI_HOST_GAME="$root/build/game" >&2
nice cmake --build build-windows -j2 >&2

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=hoshifuru-$version-windows-x64
stage=build-windows/dist/$name
rm -rf "$stage"
cmake --install build-windows --prefix "$stage" --strip >&2
mkdir -p dist
rm -f "dist/$name.zip"
(cd "$(dirname "$stage")" && zip -q -r -X -9 "$root/dist/$name.zip" "$name")
echo "$root/dist/$name.zip"
