#!/usr/bin/env bash
# Frame pacing of the game in a real window under Xvfb, where there is no vsync and the kit's
# clock pacing alone must hold 60 Hz. Runs the game on its title screen for DURATION seconds with
# the frame log on (HOSHI_FRAME_LOG), then prints the mean frame interval (target 16.67 ms), its
# standard deviation, the 99th percentile and the number of frames that took two intervals.
# The first second is left out: it holds the start-up and the deferred device openings.
#
# usage: bench/frame_pacing.sh [BUILD_DIR] [GAME_DIR] [DURATION]
set -euo pipefail

build=$(realpath "${1:-build}")
game=$(realpath "${2:-$build/game}")
duration=${3:-60}
source "$(dirname "$0")/private_x.sh"

(cd "$game" && HOSHI_FRAME_LOG="$work/frames.log" exec "$build/bin/hoshifuru" 2>/dev/null) &
pid=$!
sleep "$duration"
kill -TERM "$pid"
wait "$pid" || true

awk 'NR > 1 { d = ($1 - prev) / 1e6; if (NR > 61) print d } { prev = $1 }' "$work/frames.log" | sort -n >"$work/intervals"
awk -v load="$(cut -d' ' -f1 /proc/loadavg)" '
  { v[NR] = $1; sum += $1; sq += $1 * $1; if ($1 > 1.5 * 1000 / 60) doubled++ }
  END {
    n = NR; mean = sum / n; sd = sqrt(sq / n - mean * mean)
    printf "frames %d\nload_average %s\nmean_interval_ms %.3f\nstddev_ms %.3f\n", n, load, mean, sd
    printf "p99_interval_ms %.3f\nmax_interval_ms %.3f\nframes_taking_two_intervals %d\n", v[int(n * 0.99)], v[n], doubled + 0
  }' "$work/intervals"
