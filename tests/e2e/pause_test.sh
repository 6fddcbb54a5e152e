#!/usr/bin/env bash
# Pausing on the headless runner: a run paused with P for 100 frames and resumed goes on exactly
# as the same run without the pause, 100 frames later; the paused frames show the pause menu
# over the dimmed play field; a pad's Back then goes back to the title as Escape does.
# Usage: pause_test.sh HEADLESS GAME_DIR
set -euo pipefail
headless=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$data" "$work/game"
rm -rf "$work/game/data"

# Title, menu, one player, then run right for the rest of the session.
printf '10 tap A\n20 tap A\n30 tap A\n40 down J\n' > "$work/plain"
{ cat "$work/plain"; printf '200 tap P\n300 tap P\n450 tap pad1:B7\n'; } > "$work/paused"
run() { "$headless" --data "$work/game" --seed 5 --frames "$2" --script "$work/$1" --trace "$work/$1.trace" "${@:3}" >/dev/null; }
run plain 350
run paused 460 --shot "250:$work/paused.png" --shot "199:$work/before.png"

strip() { sed -E 's/^frame=[0-9]+ //' "$1"; }
strip "$work/plain.trace" > "$work/plain.state"
strip "$work/paused.trace" > "$work/paused.state"
# Frames 0..200 alike; 201..300 paused at frame 200's state; 301.. are the plain run's 201..
cmp <(sed -n 1,201p "$work/plain.state") <(sed -n 1,201p "$work/paused.state") || fail "differs before the pause"
grep -q "scene=2 " <(sed -n 201p "$work/plain.state") || fail "the run had not started at frame 200"
expected=$(sed -n 201p "$work/plain.state")
for f in 201 250 300; do
  [ "$(sed -n "$((f + 1))p" "$work/paused.state")" = "$expected paused=1" ] || fail "frame $f: $(sed -n "$((f + 1))p" "$work/paused.state")"
done
[ "$(grep -c ' paused=1$' "$work/paused.state")" = 100 ] || fail "not 100 paused frames"
cmp <(sed -n 202,350p "$work/plain.state") <(sed -n 302,450p "$work/paused.state") || fail "the run after the pause is not the run without it"
grep -q "TotalDistance=96 " <(sed -n 350p "$work/plain.state") && fail "the course never moved, so the comparison shows nothing"

# The paused picture: darker than the frame before, and not black.
mean() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
before=$(mean "$work/before.png") paused=$(mean "$work/paused.png")
echo "mean brightness before $before, paused $paused"
awk -v b="$before" -v p="$paused" 'BEGIN { exit !(p < b && p > 0.02) }' || fail "the paused frame is not the dimmed play field"

# Back on pad 1 (not bound by player 1) leaves the run for the title.
sed -n 452p "$work/paused.trace" | grep -q "scene=0 depth=1 " || fail "pad Back did not go to the title: $(sed -n 452p "$work/paused.trace")"
echo "pause test passed"
