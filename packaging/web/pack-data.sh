#!/bin/sh
# Packs a game folder and the font into OUT_DIR/game.data with its loader OUT_DIR/game-data.js,
# which the page loads before the game: the game finds the folder at /game and the font at
# /fonts/ in the page's memory.
#
# The game draws text only from its own word tables and format strings, so the font shipped is cut
# down to the characters the game's sources hold, with printable ASCII: the same outlines, hinting
# and metrics (the pictures the check compares come out the same) at about 40 KB instead of 6 MB.
#
#   packaging/web/pack-data.sh GAME_DIR OUT_DIR
#
# Saved scores (GAME_DIR/data/) stay behind: the player's live in the browser's storage.
set -eu
GAME=$(cd "$1" && pwd)
OUT=$(mkdir -p "$2" && cd "$2" && pwd)
FONT=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
export EMSDK_PYTHON=/usr/bin/python3

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cat "$ROOT"/game/*.cpp "$ROOT"/game/*/*.cpp "$ROOT"/game/*.h "$ROOT"/scenes/*.cpp "$ROOT"/scenes/*.h \
  "$ROOT"/app/*.cpp "$ROOT"/app/*.h "$ROOT"/frame/*.cpp "$ROOT"/frame/*.h |
  /usr/bin/python3 -c 'import sys
text = sys.stdin.buffer.read().decode("utf-8")
print("".join(sorted({c for c in text if ord(c) > 126} | {chr(c) for c in range(32, 127)})), end="")' \
  > "$WORK/characters.txt"
/usr/bin/python3 -m fontTools.subset "$FONT" --text-file="$WORK/characters.txt" --output-file="$WORK/ipag.ttf" \
  --notdef-outline --name-IDs='*' --name-languages='*'

cd "$OUT"
"$EMSDK_PYTHON" /usr/share/emscripten/tools/file_packager.py game.data \
  --preload "$GAME@/game" "$WORK/ipag.ttf@/fonts/ipag.ttf" --exclude "$GAME/data" "$GAME/data/*" \
  --js-output=game-data.js 2>&1 | grep -v "^Remember to build the main file with" || true
