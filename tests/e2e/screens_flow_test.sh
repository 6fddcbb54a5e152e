#!/usr/bin/env bash
# Whole flows through the screens on the headless runner, each from the title with scripted keys,
# checked on the runner's per-frame trace and on the files the game writes.
# Usage: screens_flow_test.sh HEADLESS DATA_DIR CASE [ROUTE_FINDER]
#   CASE: one-player-run | key-rebind | escape | challenge-clear (which needs ROUTE_FINDER)
set -euo pipefail
headless=$1 data=$2 case=$3 route=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($case): $*"; exit 1; }

cp -r "$data" "$work/game"

# Runs the game from the title for N frames on the script in $work/script, with no saved files at
# the start; the trace lands in $work/trace. A flow is checked by replaying it with events added.
run() {
  rm -rf "$work/game/data"
  "$headless" --data "$work/game" --frames "$1" --script "$work/script" --seed 7 --no-draw \
    --trace "$work/trace" > "$work/out" || fail "runner exit $? $(cat "$work/out")"
}
# The value of KEY in the trace line of FRAME.
at() { awk -v f="frame=$1" -v k="$2=" '$1 == f { for (i = 1; i <= NF; ++i) if (index($i, k) == 1) print substr($i, length(k) + 1) }' "$work/trace"; }
# The scenes that ran, each stretch of frames collapsed to one entry: "0 1 2 3 6 1".
scene_path() { awk '{ split($2, s, "="); if (NR == 1 || s[2] != last) { printf "%s ", s[2]; last = s[2] } }' "$work/trace"; }
# Taps of KEY every STEP frames from FIRST to LAST.
taps() { for ((f = $2; f <= $3; f += $4)); do echo "$f tap $1"; done; }

case $case in
one-player-run)
  # Title, menus, one player; run right until the view scrolls, then back left until out. Jump taps
  # keep coming so the pictures after the run are passed as soon as they accept a press.
  {
    echo "10 tap A"; echo "20 tap A"; echo "30 tap A"
    echo "40 hold J 800"; echo "840 down G"
  } > "$work/moves.script"
  taps A 900 6000 20 > "$work/taps.script"
  cat "$work/moves.script" "$work/taps.script" > "$work/script"
  run 6000
  path=$(scene_path)
  [[ $path == "0 1 2 3 6 1 2 "* ]] || fail "scenes went $path"
  # Again, with the moves stopped once the run is over, so that only the first run ends.
  over=$(awk '$2 == "scene=3" { print substr($1, 7); exit }' "$work/trace")
  { awk -v o="$over" '$1 < o' "$work/moves.script"; echo "$over up J"; echo "$over up G"; cat "$work/taps.script"; } > "$work/script"
  run 6000
  [[ $(scene_path) == "0 1 2 3 6 1 2 " ]] || fail "scenes went $(scene_path)"
  # The run after the score table starts straight from the normal-mode screen, again one player.
  second=$(awk '$2 != "scene=2" { left = 1 } $2 == "scene=2" && left { print; exit }' "$work/trace")
  [[ $second == *"GameMode=0"* ]] || fail "second run: $second"
  # The table holds the run's result: half the distance beyond the start.
  distance=$(at $((over - 1)) TotalDistance)
  result=$(( (${distance%.*} - 96) / 2 ))
  [ "$result" -gt 0 ] || fail "no distance run: $distance"
  [ "$(od -c < "$work/game/data/HitoriScore.kmr")" = "$(printf '%d\n0\n0\n0\n0\n0 ' "$result" | od -c)" ] ||
    fail "score file: $(od -c "$work/game/data/HitoriScore.kmr")"
  [ ! -e "$work/game/data/HutariScore.kmr" ] || fail "another table was written"
  ;;
key-rebind)
  # Top menu item 2 (pad screen), keyboard screen, player 1's column, seven new keys Z X C Q W E R.
  {
    echo "10 tap A"; echo "20 tap J"; echo "40 tap J"; echo "60 tap A"; echo "80 tap A"; echo "100 tap A"
    f=120; for k in Z X C Q W E R; do echo "$f tap $k"; f=$((f + 20)); done
    echo "260 tap X"; echo "280 tap X"   # new special: back to the pad screen, then the top menu
    echo "300 tap A"                     # the old jump key does nothing now
    echo "320 tap R"; echo "340 tap R"   # new left, twice: item 0
    echo "360 tap Z"; echo "380 tap Z"   # new jump: normal mode, then the run
    echo "400 hold E 100"
  } > "$work/script"
  run 520
  [ "$(at 300 NextScene)" = -1 ] || fail "the old jump key still acted"
  [ "$(at 380 NextScene)" = 2 ] || fail "the new keys did not start a run: $(sed -n 370,381p "$work/trace")"
  [ "$(at 381 scene)" = 2 ] && [ "$(at 381 GameMode)" = 0 ] || fail "no one-player run"
  ;;
escape)
  # Deep in the menus (keyboard binding screen), Escape goes straight back to the title with the
  # menu music playing; then from the picture after a run, where the music was stopped.
  {
    echo "10 tap A"; echo "20 tap J"; echo "40 tap J"; echo "60 tap A"; echo "80 tap A"
    echo "100 tap ESCAPE"
    echo "120 tap A"; echo "130 tap A"; echo "140 tap A"; echo "150 hold J 500"; echo "650 down G"
  } > "$work/script"
  run 3000
  [ "$(at 99 depth)" = 2 ] || fail "not in the menus before Escape"
  [ "$(at 101 scene)" = 0 ] && [ "$(at 101 depth)" = 1 ] || fail "Escape did not return to the title"
  [ "$(at 101 BgmState)" = 2 ] || fail "menu music not playing after Escape"
  over=$(awk '$2 == "scene=3" { print substr($1, 7); exit }' "$work/trace")
  [ -n "$over" ] || fail "the run did not end"
  [ "$(at $((over + 1)) BgmState)" = 0 ] || fail "music still playing on the game over picture"
  {
    cat "$work/script"; echo "$((over + 5)) tap ESCAPE"
  } > "$work/script2" && mv "$work/script2" "$work/script"
  run $((over + 10))
  [ "$(at $((over + 6)) scene)" = 0 ] && [ "$(at $((over + 6)) BgmState)" = 2 ] ||
    fail "Escape from the picture: $(sed -n "$((over + 5)),$((over + 7))p" "$work/trace")"
  ;;
challenge-clear)
  # Challenge 8 (Rinne): the route finder plays the course on this data set and seed and writes the
  # keys that reach the goal; each later step waits for the screen before it.
  # The flow is about the screens, not the course: play it on flat chunks, so that it does not
  # hang on how hard the shipped chunks happen to be for one character and one seed.
  [ -x "$route" ] || fail "no route finder given"
  rm -rf "$work/game/Stage.DXA" "$work/game/Stage"
  mkdir -p "$work/game/Stage"
  for n in $(seq 0 35); do
    { for _ in $(seq 14); do echo "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"; done
      echo "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9"; } > "$work/game/Stage/Stage$(printf %02d "$n").txt"
  done
  "$route" "$work/game" 7 8 > "$work/run.script" || fail "no route clears challenge 8 on this data set"
  cp "$work/run.script" "$work/script"
  run 12000
  cleared=$(awk '$2 == "scene=4" { print substr($1, 7); exit }' "$work/trace")
  [ -n "$cleared" ] || fail "challenge 8 was not cleared: $(tail -n 1 "$work/trace")"
  [ "$(at $((cleared - 1)) GameMode)" = -10008 ] || fail "the clear did not negate GameMode"
  { cat "$work/run.script"; echo "$((cleared + 80)) tap A"; } > "$work/script"
  run $((cleared + 400))
  special=$(awk '$2 == "scene=5" { print substr($1, 7); exit }' "$work/trace")
  [ -n "$special" ] || fail "no special picture after the first clear of 8: $(scene_path)"
  [ "$(at $((special - 1)) scene)" = 1 ] || fail "the special picture was not asked for by the list"
  [ "$(cat "$work/game/data/Challenge.kmr")" = "$(printf '0\n0\n0\n0\n0\n0\n0\n0\n1\n0')" ] ||
    fail "progress file: $(od -c "$work/game/data/Challenge.kmr")"
  echo "$((special + 80)) tap A" >> "$work/script"
  run $((special + 400))
  back=$(awk -v s="$special" 'substr($1, 7) + 0 > s + 0 && $2 == "scene=1" { print substr($1, 7); exit }' "$work/trace")
  [ -n "$back" ] || fail "the special picture did not return to the list"
  # Special to the top menu (challenge item in front), right to item 1, jump: cooperation. Player 1
  # goes left once from "not joining" and lands on the fifth character, player 2 right once.
  f=$((back + 20))
  { echo "$f tap S"; echo "$((f + 20)) tap J"; echo "$((f + 40)) tap J"; echo "$((f + 60)) tap A"
    echo "$((f + 80)) tap G"; echo "$((f + 80)) tap RIGHT"; echo "$((f + 100)) tap A"; } >> "$work/script"
  run $((f + 110))
  [ "$(at $((f + 100)) NextScene)" = 2 ] && [ "$(at $((f + 100)) GameMode)" = 15 ] ||
    fail "cooperation start: $(sed -n "$((f + 101))p" "$work/trace" | cut -c1-120)"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case)"
