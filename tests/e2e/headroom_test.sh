#!/usr/bin/env bash
# Music and effects together at full volume: a run over the run music with jumps, lamps lit by
# photons and slashes ringing off the floor must not clip (peak at most -1 dBFS). The course is a
# chunk with a row of lamps at the height of the heroine's shots, so the lamps light as she walks.
# Usage: headroom_test.sh HEADLESS SOUND_CHECK DATA_DIR LAMP_CHUNK
set -euo pipefail
headless=$1 check=$2 data=$3 chunk=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$data" "$work/game"
rm -rf "$work/game/Stage" "$work/game/Stage.DXA"
mkdir "$work/game/Stage"
for n in $(seq -w 0 35); do cp "$chunk" "$work/game/Stage/Stage$n.txt"; done

# Title, menu, one player; then walk right the whole run.
walk=$'10 hold A 3\n40 hold A 3\n70 hold A 3\n100 down J\n'
{
  printf '%s' "$walk"
  # Sayuri shoots every 40 frames and jumps now and then; Kenta then slashes down onto the floor,
  # which rings, and jumps too.
  for ((f = 160; f < 1400; f += 40)); do echo "$f tap S"; done
  for ((f = 190; f < 2300; f += 150)); do echo "$f hold A 10"; done
  echo "1400 tap D"; echo "1400 down H"
  for ((f = 1420; f < 2300; f += 30)); do echo "$f tap S"; done
} > "$work/play.script"
printf '%s' "$walk" > "$work/walk.script"
run() { "$headless" --data "$work/game" --seed 3 --no-draw --frames 2400 --script "$1" --audio "$2" >/dev/null; }
run "$work/play.script" "$work/play.wav"
run "$work/walk.script" "$work/walk.wav"

# The effects on their own (the run minus the same run without them) must have sounded at their
# level, or the test would prove nothing.
effects=$("$check" peak "$work/play.wav" "$work/walk.wav" || true)
echo "effects alone: $effects"
level=$(sed -E 's/^peak (-?[0-9.]+) dBFS.*/\1/' <<< "$effects")
awk -v l="$level" 'BEGIN { exit !(l > -16) }' || fail "the effects hardly sounded ($level dBFS)"
mix=$("$check" peak "$work/play.wav") || fail "music and effects clip: $mix"
echo "music and effects: $mix"
echo "headroom test passed"
