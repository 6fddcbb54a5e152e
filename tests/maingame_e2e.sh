#!/usr/bin/env bash
# Whole runs on the headless runner, from the title, checked on the per-frame trace, the files the
# game writes and the saved screenshots.
# Usage: maingame_e2e.sh HEADLESS GAME_DIR FIXTURE_STAGES OUT_DIR CASE
#   CASE: game-over  one player runs right until the course leaves him behind
#         challenge  challenge 10001 on the fixture chunks, run to its goal as Kenta
set -euo pipefail
headless=$1 data=$2 stages=$3 out=$4 case=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($case): $*"; exit 1; }

cp -r "$data" "$work/game"
rm -rf "$work/game/data"
mkdir -p "$work/game/data" "$out"

run() {
  "$headless" --data "$work/game" --frames "$1" --script "$work/script" --seed 11 \
    --trace "$work/trace" "${@:2}" > "$work/out" || fail "runner exit $? $(cat "$work/out")"
}
# The value of KEY in the trace line of FRAME.
at() { awk -v f="frame=$1" -v k="$2=" '$1 == f { for (i = 1; i <= NF; ++i) if (index($i, k) == 1) print substr($i, length(k) + 1) }' "$work/trace"; }
first_frame() { awk -v pat="$1" '$0 ~ pat { print substr($1, 7); exit }' "$work/trace"; }
shot_ok() { [ -s "$1" ] && [ "$(stat -c %s "$1")" -gt 20000 ] || fail "no picture in $1"; }

case $case in
game-over)
  # Title, top menu, one player; run right (jumping now and then) until the course scrolls, then
  # walk back left until the view leaves the character behind.
  {
    echo "10 tap A"; echo "20 tap A"; echo "30 tap A"; echo "40 hold J 700"; echo "740 down G"
    for ((f = 300; f < 700; f += 90)); do echo "$f hold A 12"; done
  } > "$work/script"
  run 2000 --shot "600:$out/game-over-run.png"
  start=$(first_frame "scene=2")
  [ "$(at "$start" ViewX)" = 96 ] && [ "$(at "$start" TotalDistance)" = 96 ] || fail "start: $(sed -n "$((start + 1))p" "$work/trace")"
  [ "$(at "$start" p0.slot)" = 0 ] && [ -z "$(at "$start" p1.slot)" ] || fail "players at the start"
  [ "$(at "$start" ScrollSpeed)" = 0 ] || fail "scrolls at the start"
  grep -q "scene=2 .*ScrollSpeed=1 " "$work/trace" || fail "never appended a chunk"
  over=$(first_frame "NextScene=3")
  [ -n "$over" ] || fail "the run never ended"
  # Out in one frame, game over requested in the next.
  [ -n "$(at $((over - 2)) p0.slot)" ] || fail "player already out two frames before the end"
  [ -z "$(at $((over - 1)) p0.slot)" ] || fail "player still in one frame before the end"
  [ "$(at "$over" BgmState)" = 0 ] || fail "music still on"
  [ "$(at $((over + 1)) scene)" = 3 ] || fail "no game over picture"
  distance=$(at "$over" TotalDistance)
  result=$(( (${distance%.*} - 96) / 2 ))
  [ "$(head -1 "$work/game/data/HitoriScore.kmr")" = "$result" ] || fail "score file: $(cat "$work/game/data/HitoriScore.kmr")"
  shot_ok "$out/game-over-run.png"
  ;;
challenge)
  rm -rf "$work/game/Stage" "$work/game/Stage.DXA"
  cp -r "$stages/Stage" "$work/game/Stage"
  # Top menu left to the challenge list, right to the second challenge, start; swap to Kenta and
  # run right to the goal.
  {
    echo "10 tap A"; echo "20 tap G"; echo "40 tap A"; echo "60 tap J"; echo "80 tap A"
    echo "90 tap D"; echo "95 hold J 4000"
  } > "$work/script"
  run 3000 --shot "400:$out/challenge-start.png" --shot "2330:$out/challenge-goal.png"
  start=$(first_frame "scene=2")
  [ "$(at "$start" GameMode)" = 10001 ] || fail "not challenge 10001: $(sed -n "$((start + 1))p" "$work/trace")"
  clear=$(first_frame "NextScene=4")
  [ -n "$clear" ] || fail "goal not reached: $(tail -1 "$work/trace")"
  [ "$(at "$clear" GameMode)" = -10001 ] || fail "GameMode not negated"
  [ "$(at "$clear" p0.slot)" = 1 ] || fail "not Kenta at the goal"
  # The goal is eleven screens along the course, reached on exactly this frame.
  place() { echo "$(at "$1" p0.PosX) $(at "$1" ViewX) $(at "$1" TotalDistance)" |
    awk '{ printf "%d", $1 - int($2) + int($3) }'; }
  [ "$(place "$clear")" -ge 7040 ] && [ "$(place $((clear - 1)))" -lt 7040 ] ||
    fail "goal at $(place "$clear"), before $(place $((clear - 1)))"
  [ "$(at $((clear + 1)) scene)" = 4 ] || fail "no clear picture"
  [ ! -e "$work/game/data/UnionScore.kmr" ] || fail "a clear wrote a score"
  shot_ok "$out/challenge-start.png"
  shot_ok "$out/challenge-goal.png"
  ;;
*) fail "unknown case" ;;
esac
echo "ok ($case)"
