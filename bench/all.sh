#!/usr/bin/env bash
# Every benchmark of the project in one run, printed as one table: benchmark | figure.
# Start-up against a bare SDL program, frame pacing in a real window, frame times per scene,
# update-only frames per second, a run's state saved, put back, hashed and played again,
# decompression against zlib, archive against loose loading, sound mixing cost, menu and
# score-file costs, online play's session under network conditions, and peak memory of a long
# bot run.
#
# usage: bench/all.sh [BUILD_DIR]     (default: build; the game folder is BUILD_DIR/game)
set -uo pipefail
shopt -s lastpipe  # `... | add` must fill this shell's rows, not a subshell's
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
bin=$build/bin
game=$build/game
loose=$build/game-loose
[ -d "$loose" ] || loose=$game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=()
add() {  # add BENCHMARK < lines
  local name=$1 line
  while IFS= read -r line; do
    line=$(echo "$line" | sed -E 's/^[[:space:]]+//; s/[[:space:]]+/ /g')
    [ -n "$line" ] && rows+=("$name|$line")
  done
}
run() {  # run BENCHMARK COMMAND...
  local name=$1; shift
  echo "running $name ..." >&2
  "$@" 2>&1 | add "$name"
}

echo "load_average_at_start $(cut -d' ' -f1 /proc/loadavg)" | add "machine"

# Frame times per scene, from the headless runner's own statistics.
scene_stats() {  # scene_stats NAME FRAMES SCRIPT
  printf '%s\n' "$3" > "$work/$1.script"
  "$bin/hoshifuru-headless" --data "$game" --frames "$2" --seed 1 --script "$work/$1.script" --stats \
    | grep -E 'update_ms_median|draw_ms_median|draw_ms_p99' | add "scene: $1"
}
echo "running scene statistics ..." >&2
scene_stats title 600 ""
scene_stats "mode select" 600 "10 hold A 3"
scene_stats "main game" 3000 "$(printf '10 hold A 3\n40 hold A 3\n70 hold A 3\n100 hold J 2900\n')"
"$bin/hoshifuru-headless" --data "$game" --frames 100000 --seed 1 --no-draw --stats \
  --script <(printf '10 hold A 3\n40 hold A 3\n70 hold A 3\n100 hold J 99900\n') \
  | grep -E 'frames_per_second' | sed 's/^/update-only /' | add "runner --no-draw"

run "frame rasterising" "$bin/bench-frame_bench"
run "play field" "$bin/bench-playfield" "$game"
run "run state" "$bin/bench-runstate" "$game"
run "archives" "$bin/bench-archive" "$loose"
run "sound" "$bin/bench-audio_bench" "$loose"
run "menus and saved files" "$bin/bench-screens_bench" "$game"
run "online session" "$bin/bench-session_bench"
# 21 starts of each: single starts scatter by some 10 ms here, and the median of 11 still moved
# the window's ratio by 0.05 from run to run.
command -v Xvfb >/dev/null && run "start-up" bench/startup.sh "$build" "$game" 21
command -v Xvfb >/dev/null && run "frame pacing" bench/frame_pacing.sh "$build" "$game"

# The chunk proof over the whole data set, on one worker per processor.
echo "running chunk-check ..." >&2
"$bin/chunk-check" --data "$game" | tail -n 1 \
  | sed -nE 's/^chunk-check: (.*) in ([0-9.]+) s on ([0-9]+) workers?$/wall_seconds \2 on \3 workers, \1 (target 30 on 2 cores)/p' \
  | add "chunk-check"

echo "running peak memory ..." >&2
/usr/bin/time -f 'peak_rss_kb %M' "$bin/hoshifuru-headless" --data "$game" --bot 3 --frames 300000 --no-draw \
  2>&1 >/dev/null | grep peak_rss | awk '{ print; printf "peak_rss_mb %.1f (target under 48)\n", $2 / 1024 }' \
  | add "bot, 300000 frames"
echo "load_average_at_end $(cut -d' ' -f1 /proc/loadavg)" | add "machine"

printf '%-24s | %s\n' "benchmark" "figure"
printf '%-24s-+-%s\n' "------------------------" "------------------------------------------------------------"
for row in "${rows[@]}"; do
  printf '%-24s | %s\n' "${row%%|*}" "${row#*|}"
done
