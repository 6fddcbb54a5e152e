#!/bin/sh
# Makes the browser edition in dist/web/: index.html, hoshifuru.js and hoshifuru.wasm, and the
# data as game.data with its loader game-data.js. Serve that folder with any static web server.
#
#   packaging/web/build.sh [OUT_DIR [GAME_DIR]]
#
# OUT_DIR defaults to dist/web. The data is a native build's game folder (GAME_DIR, default
# build/game, made here with the native build when missing) with the font the Linux game finds
# through fontconfig. The libraries come from packaging/web/deps.sh (cached outside the checkout);
# the program is built in build-web/.
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/dist/web}
GAME=${2:-$ROOT/build/game}
WEB_BUILD=$ROOT/build-web
FONT=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1

"$ROOT/packaging/web/tools.sh"
[ -f "$FONT" ] || { echo "build.sh: $FONT missing (Debian package fonts-ipafont-gothic)" >&2; exit 1; }
PREFIX=$("$ROOT/packaging/web/deps.sh" | tail -n 1)

# The data is made by the native tools (make-data runs on this machine).
if [ ! -e "$GAME/Image.DXA" ] && [ ! -d "$GAME/Image" ]; then
  [ "$GAME" = "$ROOT/build/game" ] || { echo "build.sh: no game data in $GAME" >&2; exit 1; }
  "$ROOT/tools/setup.sh"
  cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  nice -n 19 cmake --build "$ROOT/build" -j2 --target game-folder
fi

# CMake keeps what pkg-config found: libraries built anew (another KEY) need a fresh configure.
if [ "$(cat "$WEB_BUILD/libraries-prefix" 2>/dev/null)" != "$PREFIX" ]; then
  rm -f "$WEB_BUILD/CMakeCache.txt"
  mkdir -p "$WEB_BUILD" && echo "$PREFIX" > "$WEB_BUILD/libraries-prefix"
fi
PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig emcmake cmake -S "$ROOT" -B "$WEB_BUILD" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
nice -n 19 cmake --build "$WEB_BUILD" -j2 --target hoshifuru

mkdir -p "$OUT"
cp "$ROOT/packaging/web/index.html" "$WEB_BUILD/bin/hoshifuru.js" "$WEB_BUILD/bin/hoshifuru.wasm" "$OUT/"
"$ROOT/packaging/web/pack-data.sh" "$GAME" "$OUT"
echo "build.sh: $OUT"
