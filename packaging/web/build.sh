#!/bin/sh
# Makes the browser edition in dist/web/: index.html, hoshifuru.js and hoshifuru.wasm, and the
# data as game.data with its loader game-data.js. Serve that folder with any static web server.
#
#   packaging/web/build.sh [OUT_DIR [GAME_DIR]]
#
# OUT_DIR defaults to dist/web. The data is a native build's game folder (GAME_DIR, default
# build/game, made here with the native build when missing) with the font the Linux game finds
# through fontconfig. The libraries come from packaging/web/deps.sh (cached outside the checkout);
# the program is built in build-web/ (the preset web; the native build is the preset linux).
set -eu

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/dist/web}
GAME=${2:-$ROOT/build/game}
WEB_BUILD=$ROOT/build-web
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1

cd "$ROOT"
. tools/setup.sh
install_missing $LINUX_PACKAGES emscripten nodejs python3 python3-fonttools
HOSHI_WEB_DEPS=$(packaging/web/deps.sh | tail -n 1)
export HOSHI_WEB_DEPS

# The data is made by the native tools (make-data runs on this machine).
if [ ! -e "$GAME/Image.DXA" ] && [ ! -d "$GAME/Image" ]; then
  [ "$GAME" = "$ROOT/build/game" ] || { echo "build.sh: no game data in $GAME" >&2; exit 1; }
  cmake --preset linux >/dev/null
  nice -n 19 cmake --build --preset linux -j "$HOSHI_JOBS" --target game-folder
fi

# CMake keeps what pkg-config found: libraries built anew (another KEY) need a fresh configure.
if [ "$(cat "$WEB_BUILD/libraries-prefix" 2>/dev/null)" != "$HOSHI_WEB_DEPS" ]; then
  rm -f "$WEB_BUILD/CMakeCache.txt"
  mkdir -p "$WEB_BUILD" && echo "$HOSHI_WEB_DEPS" > "$WEB_BUILD/libraries-prefix"
fi
cmake --preset web >/dev/null
nice -n 19 cmake --build --preset web -j "$HOSHI_JOBS" --target hoshifuru

mkdir -p "$OUT"
cp "$ROOT/packaging/web/index.html" "$WEB_BUILD/bin/hoshifuru.js" "$WEB_BUILD/bin/hoshifuru.wasm" "$OUT/"
"$ROOT/packaging/web/pack-data.sh" "$GAME" "$OUT"
echo "build.sh: $OUT"
