#!/usr/bin/env bash
# Replays every tests/replays/NAME/input.script from the title and compares the run with the
# outcome stored beside it: the SHA-256 of its per-frame trace, its last trace line and the files
# the game wrote into data/. The runs play the fixed course of tests/data/replay-course (its six
# chunks repeated over the random pool 0..35) with the pictures and sounds of the built game
# folder, so a change of the shipped course or music does not change them.
# Usage: replays.sh HEADLESS GAME_DIR [--update]
#   --update writes the outcomes of the current build as the expected ones (after an intended
#   change of the game's behaviour; review the diff before committing it).
# The script's first lines give "# frames N" and "# seed N".
set -euo pipefail
headless=$1 game=$2 update=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
course=$here/../data/replay-course/Stage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The game folder of a run: the built pictures and sounds, the fixture course, no saved files.
make_folder() {
  local folder=$1 name n
  mkdir -p "$folder/Stage" "$folder/data"
  for name in Image BGM SE Image.DXA BGM.DXA SE.DXA; do
    [ -e "$game/$name" ] && ln -s "$(cd "$game" && pwd)/$name" "$folder/$name"
  done
  local chunks=("$course"/Stage*.txt)
  for ((n = 0; n < 36; ++n)); do
    cp "${chunks[n % ${#chunks[@]}]}" "$folder/Stage/Stage$(printf %02d "$n").txt"
  done
}

for script in "$here"/*/input.script; do
  dir=$(dirname "$script") name=$(basename "$(dirname "$script")")
  frames=$(sed -n 's/^# frames \([0-9]*\)$/\1/p' "$script")
  seed=$(sed -n 's/^# seed \([0-9]*\)$/\1/p' "$script")
  run=$work/$name
  make_folder "$run/game"
  "$headless" --data "$run/game" --script "$script" --seed "$seed" --frames "$frames" --no-draw \
    --trace "$run/trace" > "$run/out" || { echo "FAIL $name: runner exit $?: $(cat "$run/out")"; status=1; continue; }
  mkdir -p "$run/outcome"
  sha256sum < "$run/trace" | cut -d' ' -f1 > "$run/outcome/trace.sha256"
  tail -n 1 "$run/trace" > "$run/outcome/last-frame.txt"
  # Only files the game wrote: git keeps no empty folder.
  # The empty lock files of the tables (.NAME.lock, for games sharing the folder) hold no outcome.
  rm -f "$run/game/data"/.*.lock
  if [ -n "$(ls -A "$run/game/data")" ]; then cp -r "$run/game/data" "$run/outcome/data"; fi
  if [ "$update" = --update ]; then
    rm -rf "$dir/expected"
    cp -r "$run/outcome" "$dir/expected"
    echo "updated $name"
  elif diff -r "$dir/expected" "$run/outcome" > "$run/diff"; then
    echo "ok $name ($frames frames)"
  else
    echo "FAIL $name: the run differs from its stored outcome"
    head -20 "$run/diff"
    status=1
  fi
done
exit $status
