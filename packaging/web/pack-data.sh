#!/bin/sh
# Packs a game folder and the font into OUT_DIR/game.data with its loader OUT_DIR/game-data.js,
# which the page loads before the game: the game finds the folder at /game and the font at
# /fonts/ in the page's memory.
#
#   packaging/web/pack-data.sh GAME_DIR OUT_DIR
#
# Saved scores (GAME_DIR/data/) stay behind: the player's live in the browser's storage.
set -eu
GAME=$(cd "$1" && pwd)
OUT=$(mkdir -p "$2" && cd "$2" && pwd)
FONT=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
export EMSDK_PYTHON=/usr/bin/python3

cd "$OUT"
"$EMSDK_PYTHON" /usr/share/emscripten/tools/file_packager.py game.data \
  --preload "$GAME@/game" "$FONT@/fonts/ipag.ttf" --exclude "$GAME/data" "$GAME/data/*" \
  --js-output=game-data.js 2>&1 | grep -v "^Remember to build the main file with" || true
