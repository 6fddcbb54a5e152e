#!/usr/bin/env bash
# Remakes the gallery in docs/screens/: one picture of every screen, each shot by the headless
# runner from scripted keys, so that anyone can see what the data set looks like in the game.
#
# Usage: tools/gallery.sh [BIN_DIR [GAME_DIR [OUT_DIR [LANG]]]]
#   defaults: build/bin build/game docs/screens ja (the English gallery: ... docs/screens-en en)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin} game=${2:-$here/build/game} out=${3:-$here/docs/screens} lang=${4:-ja}
mkdir -p "$out"
bin=$(realpath "$bin") game=$(realpath "$game") out=$(realpath "$out")
headless=$bin/hoshifuru-headless
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a fresh copy of GAME (or of $work/flat) on the script in $work/script for N frames with
# the shots given, after the progress file CLEARED (ten flags) was put in place.
# Usage: run FRAMES CLEARED [--shot F:FILE]...
run() {
  local frames=$1 cleared=$2
  shift 2
  rm -rf "$work/game" && cp -r "${source_game:-$game}" "$work/game"
  mkdir -p "$work/game/data"
  [ -z "$cleared" ] || printf '%s\n' $cleared > "$work/game/data/Challenge.kmr"
  (cd "$work" && "$headless" --data "$work/game" --frames "$frames" --script "$work/script" --seed "${seed:-7}" \
    --lang "$lang" --trace "$work/trace" "$@" > /dev/null)
}
# First frame at which the trace shows SCENE after frame AFTER.
first_scene() { awk -v s="scene=$1" -v a="$2" '$2 == s && substr($1, 7) + 0 > a + 0 { print substr($1, 7); exit }' "$work/trace"; }
shot() { echo "--shot" "$1:$out/$2.png"; }

# Menus: title, top menu, both normal-mode choices, cooperation with four players (players 3 and 4
# on joypads), both binding screens and the challenge list with some challenges cleared.
cat > "$work/script" <<'KEYS'
80 tap A
110 tap A
150 tap J
250 tap S
260 tap J
290 tap A
300 tap J
300 tap RIGHT
320 tap RIGHT
300 tap pad3:RIGHT
320 tap pad3:RIGHT
340 tap pad3:RIGHT
300 tap pad4:RIGHT
320 tap pad4:RIGHT
340 tap pad4:RIGHT
360 tap pad4:RIGHT
410 tap S
420 tap J
440 tap A
480 tap A
520 tap S
540 tap S
560 tap J
580 tap A
600 tap J
KEYS
run 700 "1 0 1 0 0 1 0 0 0 0" $(shot 70 01-title) $(shot 100 02-top-menu) $(shot 140 03-normal-1p) \
  $(shot 240 04-normal-2p) $(shot 400 05-cooperation-4p) $(shot 470 06-pad-config) $(shot 510 07-key-config) \
  $(shot 650 08-challenge-list)

# The start of each challenge: top menu, three turns to the challenge item, the list, the cursor.
for k in 0 1 2 3 4 5 6 7 8 9; do
  {
    echo "10 tap A"; echo "20 tap J"; echo "40 tap J"; echo "60 tap J"; echo "80 tap A"
    f=100
    for ((i = 0; i < k % 5; ++i)); do echo "$f tap J"; f=$((f + 20)); done
    if ((k >= 5)); then echo "$f tap H"; f=$((f + 20)); fi
    echo "$f tap A"
    # Walk on until the first chunk is in view (in the practice stage, its first blackboard).
    echo "$((f + 20)) hold J 600"
  } > "$work/script"
  # A seed of its own for each, so that each starts on another chunk.
  seed=$((11 + k)) run 1000 ""
  at=$(awk '$2 == "scene=2" { split($8, d, "="); if (d[2] + 0 >= 740) { print substr($1, 7); exit } }' "$work/trace")
  [ -n "$at" ] || { echo "gallery: challenge $k did not get under way" >&2; exit 1; }
  seed=$((11 + k)) run $((at + 1)) "" $(shot "$at" "$(printf '1%d-challenge-%d' "$k" "$k")")
done

# A one-player run on a course that starts with a wall of blocks (seed 562): float on balloons on
# the way, a photon against the wall, a swap to the hero and his slash; then the game over picture
# and the score table once the scroll has taken both.
seed=562
cat > "$work/script" <<'KEYS'
10 tap A
30 tap A
50 tap A
80 hold J 500
120 hold A 12
140 tap A
540 tap S
630 tap D
650 tap S
KEYS
run 3000 ""
over=$(first_scene 3 0)
[ -n "$over" ] || { echo "gallery: the run did not end" >&2; exit 1; }
echo "$((over + 70)) tap A" >> "$work/script"
run $((over + 260)) "" $(shot 156 20-run-float) $(shot 548 21-run-photon) $(shot 656 22-run-swap-slash) \
  $(shot $((over + 65)) 23-game-over)
score=$(first_scene 6 "$over")
run $((score + 30)) "" $(shot $((score + 20)) 24-score)
seed=7

# A two-player run with the players' markers, its pause menu with Retry chosen, the options opened
# from there (the effects row chosen), and the options opened on the title with P.
cat > "$work/script" <<'KEYS'
10 tap A
30 tap A
40 tap J
60 tap A
90 hold J 60
90 hold RIGHT 20
200 tap P
220 tap J
240 tap J
260 tap A
280 tap H
KEYS
run 320 "" $(shot 120 27-two-players-markers) $(shot 230 28-pause-menu) $(shot 300 29-options)
printf '10 tap P\n' > "$work/script"
run 40 "" $(shot 30 30-title-options)

# Challenge 8 on flat ground, held to the right until the goal: the clear picture, then the
# picture of Rinne joining, shown on the first clear of that challenge.
rm -rf "$work/flat" && cp -r "$game" "$work/flat" && rm -rf "$work/flat/Stage.DXA" "$work/flat/Stage" && mkdir "$work/flat/Stage"
for n in $(seq 0 35); do
  { for _ in $(seq 14); do echo "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"; done
    echo "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9"; } > "$work/flat/Stage/Stage$(printf %02d "$n").txt"
done
source_game=$work/flat
{ echo "10 tap A"; echo "20 tap J"; echo "40 tap J"; echo "60 tap J"; echo "80 tap A"
  echo "100 tap J"; echo "120 tap J"; echo "140 tap J"; echo "160 tap H"; echo "180 tap A"; echo "200 hold J 20000"; } > "$work/script"
run 20000 ""
clear=$(first_scene 4 0)
[ -n "$clear" ] || { echo "gallery: challenge 8 was not cleared" >&2; exit 1; }
{ head -n -1 "$work/script"; echo "200 hold J $((clear - 200))"; echo "$((clear + 70)) tap A"; } > "$work/script2"
mv "$work/script2" "$work/script"
run $((clear + 400)) ""
rinne=$(first_scene 5 "$clear")
run $((rinne + 40)) "" $(shot $((clear + 65)) 25-clear) $(shot $((rinne + 30)) 26-rinne)
echo "gallery: $(ls "$out" | wc -l) pictures in $out"
