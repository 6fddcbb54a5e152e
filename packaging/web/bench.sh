#!/usr/bin/env bash
# The browser edition's figures (no pass or fail): the gzip-compressed transfer of the page, its
# code and its data, file by file; the time from navigation to the title's first picture in
# headless Chromium against a bare SDL page built the same way, in the same run; the interval
# between presented frames.
#
#   packaging/web/bench.sh [STARTS]      # starts of each page for the start-up medians (default 7)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$ROOT/packaging/web
source "$ROOT/tools/setup.sh"
NODE_DIR=$HOSHI_CACHE/web-node-26.1.0
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

"$HERE/build.sh" >/dev/null
PREFIX=$("$HERE/deps.sh" | tail -n 1)
install_missing chromium
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  install_missing npm
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent --prefix "$NODE_DIR" puppeteer-core@26.1.0 >&2
fi

echo "transfer, gzip -9 (bytes):"
total=0
for file in "$ROOT"/dist/web/*; do
  size=$(gzip -9 -c "$file" | wc -c)
  total=$((total + size))
  printf '  %-16s %10d  (%d uncompressed)\n' "$(basename "$file")" "$size" "$(stat -c %s "$file")"
done
printf '  %-16s %10d\n' total "$total"
# The font's place in game.data, as the data's loader lists it.
read -r start end < <(sed -nE 's/.*"filename": "\/fonts\/ipag.ttf", "start": ([0-9]+), "end": ([0-9]+).*/\1 \2/p' \
  "$ROOT/dist/web/game-data.js")
printf '  of which the font  %8d  (%d uncompressed; in game.data)\n' \
  "$(tail -c +$((start + 1)) "$ROOT/dist/web/game.data" | head -c $((end - start)) | gzip -9 | wc -c)" $((end - start))

WORK=$(mktemp -d)
SERVER=
trap '[ -z "$SERVER" ] || kill "$SERVER" 2>/dev/null; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/site/game" "$WORK/site/bare"
cp "$ROOT"/dist/web/* "$WORK/site/game/"
# The bare page: the game's compiler, optimisation and link flags, and its SDL.
nice -n 19 emcc -O2 "$HERE/bare/BarePage.c" -I"$PREFIX/include/SDL2" "$PREFIX/lib/libSDL2.a" \
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']" \
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -o "$WORK/site/bare/bare.js"
cp "$HERE/bare/index.html" "$WORK/site/bare/"
printf '  bare page: %d bytes gzip\n' "$(cat "$WORK"/site/bare/bare.* | gzip -9 -c | wc -c)"

python3 "$HERE/serve.py" "$WORK/site" 0 > "$WORK/server.out" &
SERVER=$!
until grep -q serving "$WORK/server.out" 2>/dev/null; do sleep 0.1; done
NODE_PATH=$NODE_DIR/node_modules node "$HERE/bench-page.js" "$(sed -n 's/^serving //p' "$WORK/server.out")" "${1:-7}"
