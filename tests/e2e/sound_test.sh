#!/usr/bin/env bash
# The game's mixed output, written by the headless runner, checked against the decoded sources:
# the title music from frame 0 and again from its loop position after its end, under the music's
# share of the volume, the jump sound in the frame of a jump, and the game over jingle once the
# last player is out.
# Usage: sound_test.sh HEADLESS SOUND_CHECK DATA_DIR LOOSE_DATA_DIR
set -euo pipefail
headless=$1 check=$2 data=$3 loose=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$headless" --data "$work/game" --seed 5 --no-draw "$@" >/dev/null; }
cp -r "$data" "$work/game"

title="$loose/BGM/アクムノハジマリ.OGG"
length=$("$check" length "$title")
frames=$(awk -v l="$length" 'BEGIN { printf "%d", (l + 1.5) * 60 }')
run --frames "$frames" --audio "$work/title.wav"
"$check" match "$work/title.wav" 0 "$title" 0 0.5 || fail "the title music does not start at frame 0"
at=$(awk -v l="$length" 'BEGIN { print l + 0.5 }')
"$check" match "$work/title.wav" "$at" "$title" 8.5 0.5 || fail "the title music does not go on from 8000 ms"

# The options' music share is the title music's: a step down is heard from the frame of the step,
# while a step of the effects' share leaves the title as it was.
printf '10 tap P\n' > "$work/options.script"
printf '10 tap P\n40 tap G\n' > "$work/music.script"
printf '10 tap P\n40 tap H\n70 tap G\n' > "$work/effects.script"
for name in options music effects; do run --frames 120 --script "$work/$name.script" --audio "$work/$name.wav"; done
step=$("$check" onset "$work/options.wav" "$work/music.wav") || fail "the music's share does not reach the title music"
echo "music's share stepped down in frame 40, heard in frame $step"
[ "$step" -ge 40 ] && [ "$step" -le 42 ] || fail "the music's share is heard in frame $step"
! "$check" onset "$work/options.wav" "$work/effects.wav" > /dev/null || fail "the effects' share reaches the title music"

# Into a one-player run: jump on the title, on the menu item, on the one-player screen.
start=$'10 hold A 3\n40 hold A 3\n70 hold A 3\n'
printf '%s' "$start" > "$work/still.script"
printf '%s200 hold A 4\n' "$start" > "$work/jump.script"
run --frames 400 --script "$work/still.script" --audio "$work/still.wav"
run --frames 400 --script "$work/jump.script" --audio "$work/jump.wav"
onset=$("$check" onset "$work/still.wav" "$work/jump.wav") || fail "a jump makes no sound"
echo "jump pressed in frame 200, jumps in frame 201, sounds in frame $onset"
[ "$onset" -ge 201 ] && [ "$onset" -le 203 ] || fail "the jump sound comes in frame $onset"

printf '%s100 hold J 20000\n' "$start" > "$work/out.script"
run --frames 20000 --script "$work/out.script" --audio "$work/out.wav" --trace "$work/out.trace"
over=$(grep -m1 'NextScene=3' "$work/out.trace" | sed -E 's/^frame=([0-9]+).*/\1/')
[ -n "$over" ] || fail "the run did not end"
at=$(awk -v f="$over" 'BEGIN { print (f + 1) / 60 + 0.02 }')
echo "last player out in frame $over"
"$check" match "$work/out.wav" "$at" "$loose/SE/ゲームオーバー.WAV" 0.02 0.3 || fail "no game over jingle after the run"
echo "sound test passed"
