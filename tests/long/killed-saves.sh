#!/usr/bin/env bash
# Saves against killed writers: kills a writer of a score table at ROUNDS random moments (10,000 by
# default) and checks that one whole table is there every time and that what a killed writer left
# is removed at the next start (once it is ten minutes old); then that the game's own start removes
# such leftovers.
# Usage: tests/long/killed-saves.sh BUILD_DIR [ROUNDS]
# It works in $TMPDIR (or /tmp); on a busy disk every save waits for its flush, so TMPDIR=/dev/shm
# makes the rounds many times faster without changing what a kill can break.
set -euo pipefail
build=${1:?usage: killed-saves.sh BUILD_DIR [ROUNDS]} rounds=${2:-10000}
nice cmake --build "$build" --target killed-saves hoshifuru-headless >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nice "$build/bin/killed-saves" "$rounds" "$work/saves"

mkdir -p "$work/game/data"
for archive in "$build"/game/*.DXA; do ln -s "$archive" "$work/game/"; done
printf '5\n4\n3\n2\n1\n0 ' > "$work/game/data/HitoriScore.kmr"
leftovers=(.HitoriScore.kmr.Ab3dE9 .HutariScore.kmr.q1W2e3 .UnionScore.kmr.zzzzzz .Challenge.kmr.X1y2Z3)
# Eleven minutes old: a fresher one may be another machine's save in progress.
for name in "${leftovers[@]}"; do printf '5\n' > "$work/game/data/$name"; touch -d '-11 minutes' "$work/game/data/$name"; done
"$build/bin/hoshifuru-headless" --data "$work/game" --frames 2 --no-draw >/dev/null
for name in "${leftovers[@]}"; do
  [ ! -e "$work/game/data/$name" ] || { echo "FAIL: the game's start left $name"; exit 1; }
done
[ "$(cat "$work/game/data/HitoriScore.kmr")" = $'5\n4\n3\n2\n1\n0 ' ] || { echo "FAIL: the table changed"; exit 1; }
echo "the game's start removed ${#leftovers[@]} leftovers and kept the table"
