#!/usr/bin/env bash
# The play field's figures through the headless runner itself (the whole game, menus included):
#   1. --stats over a one-player run held right with regular jumps, long enough that most frames
#      are main-game frames with the fog at full opacity;
#   2. --no-draw over 100,000 frames of the same script, runs following one another through the
#      pictures after each run (jump presses pass them).
# Usage: bench/playfield-runner.sh [BUILD_DIR] (default: build). Prints the runner's `name value`
# lines under a heading for each part.
set -euo pipefail
build=${1:-build}
headless=$build/bin/hoshifuru-headless
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"

{
  echo "10 tap A"; echo "20 tap A"; echo "30 tap A"; echo "40 down J"
  for ((f = 100; f < 100000; f += 45)); do echo "$f hold A 12"; done
} > "$work/script"

echo "# hoshifuru-headless --stats, 3000 frames of a one-player run"
"$headless" --data "$work/game" --script "$work/script" --seed 2026 --frames 3000 --stats \
  --trace "$work/trace"
echo "main_game_frames $(grep -c ' scene=2 ' "$work/trace")"

echo "# hoshifuru-headless --no-draw --stats, 100000 frames"
rm -rf "$work/game/data"
"$headless" --data "$work/game" --script "$work/script" --seed 2026 --frames 100000 --no-draw --stats
