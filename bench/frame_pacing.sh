#!/usr/bin/env bash
# Frame pacing of the game in a real window under Xvfb, where there is no vsync and the kit's
# clock pacing alone must hold 60 Hz. Runs the game on its title screen for DURATION seconds with
# the frame log on (HOSHI_FRAME_LOG), twice: as the machine is, and with a spinning process that
# this script starts to keep another core busy. For each it prints the mean frame interval
# (target 16.67 ms), its standard deviation, the 1st and 99th percentiles, how far the 99th lies
# from 16.67 ms, the longest interval, the number of frames that took two intervals, and the
# processor time the game used meanwhile, in per cent of one core (what the pacing's waiting costs).
# The first second is left out: it holds the start-up and the deferred device openings. The game
# runs two seconds longer than DURATION from when its window shows, and the DURATION seconds from
# its 61st present are measured.
#
# A Windows build (BUILD_DIR/bin/hoshifuru.exe, whose folder is then the game folder) runs under
# wine, in the prefix WINEPREFIX names or else in a private one made here, with SDL's disk driver
# for sound (wine has no sound card here). It is ended as Windows asks a program to end, by
# taskkill, which closes its window: wine ends a process on SIGTERM at once, and the frame log,
# written when the game ends, would be lost.
#
# usage: bench/frame_pacing.sh [BUILD_DIR] [GAME_DIR] [DURATION]
set -euo pipefail

build=$(realpath "${1:-build}")
windows=""
[ -f "$build/bin/hoshifuru.exe" ] && windows=1
game=$(realpath "${2:-$build/$([ -n "$windows" ] && echo bin || echo game)}")
duration=${3:-20}
source "$(dirname "$0")/private_x.sh"

wine=/usr/lib/wine/wine64
if [ -n "$windows" ]; then
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk}
  export SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-Z:\\dev\\null}
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$work/wine
    $wine wineboot -i >/dev/null 2>&1
  fi
fi

spinner=""
stop_spinner() {
  if [ -n "$spinner" ]; then kill "$spinner" 2>/dev/null; wait "$spinner" 2>/dev/null || true; fi
  spinner=""
}
stop_wine() {
  if [ -n "$windows" ] && [ "${WINEPREFIX:-}" = "$work/wine" ]; then /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
}
trap 'stop_spinner; stop_wine; cleanup' EXIT

start_game() {  # start_game LOG: the game on its title screen, its pid in $pid
  if [ -n "$windows" ]; then
    (cd "$game" && HOSHI_FRAME_LOG="Z:${1//\//\\}" exec $wine "$build/bin/hoshifuru.exe" 2>/dev/null) &
  else
    (cd "$game" && HOSHI_FRAME_LOG="$1" exec "$build/bin/hoshifuru" 2>/dev/null) &
  fi
  pid=$!
  wait_for_window
}
# The measured span starts when the window shows: starting the game (wine's above all) can take
# longer than the span itself on a busy machine, which would leave too few frames to measure.
wait_for_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name 'ホシフルヨル' >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
}
stop_game() {
  if [ -n "$windows" ]; then $wine taskkill /im hoshifuru.exe >/dev/null 2>&1; else kill -TERM "$pid"; fi
  wait "$pid" || true
}

measure() {  # measure LABEL
  local label=$1 pid load
  rm -f "$work/frames.log"
  load=$(cut -d' ' -f1 /proc/loadavg)
  start_game "$work/frames.log"
  sleep "$((duration + 2))"
  stop_game
  [ -s "$work/frames.log" ] || { echo "$label: the game wrote no frame log (it did not end normally)" >&2; return 1; }
  awk -v span="$duration" 'NR == 61 { from = $1 } NR > 61 && $1 - from <= span * 1e9 { print ($1 - prev) / 1e6 } { prev = $1 }' \
    "$work/frames.log" | sort -n >"$work/intervals"
  # Processor time over wall time from the 61st present to the last, as a share of one core.
  share=$(awk 'NR == 61 { w = $1; c = $2 } { lw = $1; lc = $2 } END { printf "%.1f", 100 * (lc - c) / (lw - w) }' \
    "$work/frames.log")
  awk -v label="$label" -v load="$load" -v share="$share" '
    { v[NR] = $1; sum += $1; sq += $1 * $1; if ($1 > 1.5 * 1000 / 60) doubled++ }
    END {
      n = NR; mean = sum / n; sd = sqrt(sq / n - mean * mean); p99 = v[int(n * 0.99)]
      d = p99 - 1000 / 60; if (d < 0) d = -d
      printf "%s_frames %d\n%s_load_average %s\n", label, n, label, load
      printf "%s_mean_interval_ms %.3f\n%s_stddev_ms %.3f\n", label, mean, label, sd
      printf "%s_p1_interval_ms %.3f\n%s_p99_interval_ms %.3f\n", label, v[int(n * 0.01) + 1], label, p99
      printf "%s_p99_off_16.67_ms %.3f\n%s_max_interval_ms %.3f\n", label, d, label, v[n]
      printf "%s_frames_taking_two_intervals %d\n", label, doubled + 0
      printf "%s_processor_per_cent_of_a_core %s\n", label, share
    }' "$work/intervals"
}

measure as_is
bash -c 'while :; do :; done' &
spinner=$!
measure one_core_spinning
