#!/usr/bin/env bash
# Without the font's library the game still starts and plays, without text, and says so once.
# The library is loaded by name when the font is first needed; an empty library of that name found
# first (LD_LIBRARY_PATH) stands for one that is missing or lacks its calls.
# Usage: font_missing_test.sh HEADLESS GAME_DIR
set -euo pipefail
headless=$1 game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int nothing_here;' > "$work/empty.c"
cc -shared -fPIC -o "$work/libSDL2_ttf-2.0.so.0" "$work/empty.c"
# A run, whose read-out at the top is text.
script=$(cd "$(dirname "$0")/.." && pwd)/replays/one-player/input.script
cp -r "$game" "$work/game"
status=0
LD_LIBRARY_PATH=$work "$headless" --data "$work/game" --script "$script" --frames 900 \
  --shot "890:$work/run.png" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 0 ] || { echo "the runner ended with $status:"; cat "$work/err"; exit 1; }
said=$(grep -c "no text: the font libraries" "$work/err" || true)
[ "$said" -eq 1 ] || { echo "expected the missing font library said once, got $said lines:"; cat "$work/err"; exit 1; }
[ -s "$work/run.png" ] || { echo "no picture of the run"; exit 1; }
echo "the game ran without its font library and said so once"
