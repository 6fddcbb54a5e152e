#!/usr/bin/env bash
# Start-up time, from process start to the first presented frame of the title: the headless
# runner, the game in a real window under Xvfb, and a bare SDL program that only opens a window
# and presents one frame, run side by side. The game's times come from its frame log
# (HOSHI_FRAME_LOG): its first present shows the empty buffer, the second the title's first
# picture, which is the one measured.
#
# usage: bench/startup.sh [BUILD_DIR] [GAME_DIR] [RUNS]
#   BUILD_DIR  a build with bin/hoshifuru, bin/hoshifuru-headless, bin/bench-bare_sdl (default: build)
#   GAME_DIR   the game folder (default: BUILD_DIR/game)
#   RUNS       runs of each program (default: 11)
set -euo pipefail

build=$(realpath "${1:-build}")
game=$(realpath "${2:-$build/game}")
runs=${3:-11}
source "$(dirname "$0")/private_x.sh"

now_ns() { date +%s%N; }

# The bare program with SDL's defaults, and with the renderer the kit picks on a machine without
# a GPU render node (SDL's software renderer, framebuffer straight to the display).
bare_ms() {
  local start end
  start=$(now_ns)
  end=$("$build/bin/bench-bare_sdl")
  echo $(( (end - start) / 1000 ))
}

bare_software_ms() {
  local start end
  start=$(now_ns)
  end=$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$build/bin/bench-bare_sdl")
  echo $(( (end - start) / 1000 ))
}

# The second present of the game's frame log, relative to the start.
title_ms() {
  local start="$1" log="$2"
  echo $(( ($(sed -n 2p "$log") - start) / 1000 ))
}

window_ms() {
  local log="$work/window.log" start pid
  rm -f "$log"
  start=$(now_ns)
  (cd "$game" && HOSHI_FRAME_LOG="$log" exec "$build/bin/hoshifuru" 2>/dev/null) &
  pid=$!
  sleep 1.5
  kill -TERM "$pid"   # SDL turns SIGTERM into a close of the window; the kit then writes its log
  wait "$pid" || true
  title_ms "$start" "$log"
}

headless_ms() {
  local log="$work/headless.log" start
  rm -f "$log"
  start=$(now_ns)
  HOSHI_FRAME_LOG="$log" "$build/bin/hoshifuru-headless" --data "$game" --frames 2 >/dev/null
  title_ms "$start" "$log"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/bare"; : >"$work/bare_software"; : >"$work/window"; : >"$work/headless"
for _ in $(seq "$runs"); do
  bare_ms >>"$work/bare"
  bare_software_ms >>"$work/bare_software"
  window_ms >>"$work/window"
  headless_ms >>"$work/headless"
done

bare=$(median <"$work/bare")
bare_software=$(median <"$work/bare_software")
window=$(median <"$work/window")
headless=$(median <"$work/headless")
fmt() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
echo "runs $runs"
echo "load_average $(cut -d' ' -f1 /proc/loadavg)"
echo "bare_sdl_first_frame_ms $(fmt "$bare")"
echo "bare_sdl_software_first_frame_ms $(fmt "$bare_software")"
echo "window_title_first_frame_ms $(fmt "$window")"
echo "headless_title_first_frame_ms $(fmt "$headless")"
awk -v w="$window" -v b="$bare_software" 'BEGIN { printf "window_vs_bare_software_ratio %.2f\n", w / b }'
awk -v w="$window" -v b="$bare" 'BEGIN { printf "window_vs_bare_ratio %.2f\n", w / b }'
