#!/usr/bin/env bash
# The pause menu and the options on the headless runner: Retry gives a new run of the same mode
# with the same players (cooperation's code included), Continue by jump waits for the button to be
# let go and starts no jump, Title leaves the run, and the options opened on the title close by
# Escape without quitting the game.
# Usage: pause_menu_test.sh HEADLESS GAME_DIR
set -euo pipefail
headless=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$data" "$work/game"
rm -rf "$work/game/data"

run() {  # NAME FRAMES: plays $work/NAME.script into $work/NAME.trace
  "$headless" --data "$work/game" --seed 5 --frames "$2" --script "$work/$1.script" --trace "$work/$1.trace" >/dev/null
}
line() { sed -n "$(($2 + 1))p" "$work/$1.trace"; }
field() { line "$1" "$2" | tr ' ' '\n' | sed -n "s/^$3=//p"; }
players() { line "$1" "$2" | tr ' ' '\n' | grep -E '^p[0-3]\.slot=' | tr '\n' ' '; }

# Retry, from a pause 100 frames into the run: right once to Retry, jump pressed at 240 and let go
# at 241. Two players (GameMode 1), and cooperation with players 1 and 2 on characters 1 and 2.
printf '10 tap A\n20 tap A\n30 tap J\n50 tap A\n' > "$work/two.script"
printf '10 tap A\n20 tap J\n40 tap A\n60 tap J\n70 tap RIGHT\n90 tap RIGHT\n110 tap A\n' > "$work/coop.script"
for kind in two coop; do
  printf '150 hold J 40\n200 tap P\n220 tap RIGHT\n240 tap A\n' >> "$work/$kind.script"
  run "$kind" 300
  [ "$(field "$kind" 199 scene)" = 2 ] || fail "$kind: no run at frame 199"
  [ "$(field "$kind" 199 TotalDistance)" != 96 ] || [ "$(field "$kind" 199 p0.PosX)" != 320 ] ||
    fail "$kind: the run had not moved, so a new one would look the same"
  [ "$(field "$kind" 240 paused)" = 1 ] || fail "$kind: not paused while jump is held: $(line "$kind" 240)"
  first=$(players "$kind" 150) again=$(players "$kind" 242)
  [ "$first" = "$again" ] || fail "$kind: Retry changed the players: '$first' then '$again'"
  for f in GameMode depth; do
    [ "$(field "$kind" 150 $f)" = "$(field "$kind" 242 $f)" ] || fail "$kind: Retry changed $f: $(line "$kind" 242)"
  done
  [ "$(field "$kind" 242 TotalDistance)" = 96 ] && [ "$(field "$kind" 242 p0.PosY)" = 100 ] &&
    [ -z "$(field "$kind" 242 paused)" ] || fail "$kind: no fresh run after Retry: $(line "$kind" 242)"
  echo "$kind: Retry gave a new run of GameMode $(field "$kind" 242 GameMode) with $again"
done

# Continue by jump, held for 20 frames: the run goes on once it is let go, and no jump starts.
printf '10 tap A\n20 tap A\n30 tap A\n100 tap P\n120 hold A 20\n' > "$work/continue.script"
run continue 200
[ "$(field continue 139 paused)" = 1 ] || fail "Continue before jump was let go: $(line continue 139)"
[ -z "$(field continue 141 paused)" ] || fail "still paused after jump was let go: $(line continue 141)"
for f in $(seq 141 160); do
  [ "$(field continue "$f" p0.Jumping)" = 0 ] || fail "the jump that chose Continue made a jump at frame $f"
done

# Title: left from Continue wraps round to the last item.
printf '10 tap A\n20 tap A\n30 tap A\n100 tap P\n120 tap G\n140 tap A\n' > "$work/title.script"
run title 160
[ "$(field title 142 scene)" = 0 ] && [ "$(field title 142 depth)" = 1 ] || fail "Title did not lead to the title: $(line title 142)"

# The options on the title: P opens them, down chooses the next row, Escape closes them and the
# title goes on (Escape on the title alone would quit); P and special open and close them again.
printf '10 tap P\n30 tap H\n50 tap ESCAPE\n70 tap P\n90 tap S\n' > "$work/options.script"
run options 120
[ "$(field options 11 options)" = 0 ] && [ "$(field options 31 options)" = 1 ] || fail "the options did not open: $(line options 31)"
[ -z "$(field options 51 options)" ] && [ "$(field options 51 scene)" = 0 ] || fail "Escape did not close the options: $(line options 51)"
[ "$(wc -l < "$work/options.trace")" = 120 ] || fail "the game ended at Escape in the options"
[ "$(field options 71 options)" = 0 ] && [ -z "$(field options 91 options)" ] || fail "special did not close the options"
echo "pause menu test passed"
