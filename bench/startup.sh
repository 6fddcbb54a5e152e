#!/usr/bin/env bash
# Start-up time, from process start to the first presented frame of the title: the headless
# runner, the game in a real window under Xvfb, and a bare SDL program that only opens a window
# and presents one frame, run side by side. The game's times come from its frame log
# (HOSHI_FRAME_LOG): its first present shows the empty buffer, the second the title's first
# picture, which is the one measured. Each is given as wall-clock time and as the processor time
# the process had used by then (all its threads; the X server's share is in neither), which a
# busy machine stretches far less.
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

# "WALL_US CPU_US" of a present line "WALL_NS CPU_NS", the wall time taken from START_NS.
since() {
  local start=$1 line=$2
  echo $(( (${line% *} - start) / 1000 )) $(( ${line#* } / 1000 ))
}

# The bare program with SDL's defaults, and with the renderer the kit picks on a machine without
# a GPU render node (SDL's software renderer, framebuffer straight to the display).
bare() {
  local start
  start=$(now_ns)
  since "$start" "$("$build/bin/bench-bare_sdl")"
}

bare_software() {
  local start
  start=$(now_ns)
  since "$start" "$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$build/bin/bench-bare_sdl")"
}

window() {
  local log="$work/window.log" start pid
  rm -f "$log"
  start=$(now_ns)
  (cd "$game" && HOSHI_FRAME_LOG="$log" exec "$build/bin/hoshifuru" 2>/dev/null) &
  pid=$!
  sleep 1.5
  kill -TERM "$pid"   # SDL turns SIGTERM into a close of the window; the kit then writes its log
  wait "$pid" || true
  since "$start" "$(sed -n 2p "$log")"
}

headless() {
  local log="$work/headless.log" start
  rm -f "$log"
  start=$(now_ns)
  HOSHI_FRAME_LOG="$log" "$build/bin/hoshifuru-headless" --data "$game" --frames 2 >/dev/null
  since "$start" "$(sed -n 2p "$log")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

kinds="bare bare_software window headless"
for kind in $kinds; do : >"$work/$kind"; done
load_before=$(cut -d' ' -f1 /proc/loadavg)
# Each start waits until the previous program is gone: a window just closed keeps the X server
# and the kernel busy tearing it down for tens of milliseconds, which was measured as the next
# program's start-up (the headless runner, started right after the window, took 12 ms longer).
settle() { sleep 0.5; }
for _ in $(seq "$runs"); do
  for kind in $kinds; do settle; "$kind" >>"$work/$kind"; done
done

fmt() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
for kind in $kinds; do
  declare "wall_$kind=$(cut -d' ' -f1 "$work/$kind" | median)"
  declare "cpu_$kind=$(cut -d' ' -f2 "$work/$kind" | median)"
done
echo "runs $runs"
echo "load_average $load_before at the start, $(cut -d' ' -f1 /proc/loadavg) at the end"
echo "bare_sdl_first_frame_ms $(fmt "$wall_bare") (processor $(fmt "$cpu_bare"))"
echo "bare_sdl_software_first_frame_ms $(fmt "$wall_bare_software") (processor $(fmt "$cpu_bare_software"))"
echo "window_title_first_frame_ms $(fmt "$wall_window") (processor $(fmt "$cpu_window"))"
echo "headless_title_first_frame_ms $(fmt "$wall_headless") (processor $(fmt "$cpu_headless")) (target: 50 quiet)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "window_vs_bare_software_ratio $(ratio "$wall_window" "$wall_bare_software") (processor $(ratio "$cpu_window" "$cpu_bare_software")) (target: 1.3 quiet)"
echo "window_vs_bare_ratio $(ratio "$wall_window" "$wall_bare") (processor $(ratio "$cpu_window" "$cpu_bare"))"
