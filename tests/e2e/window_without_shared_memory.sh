#!/usr/bin/env bash
# The game in a window on an X server without shared memory (a remote display, some containers).
# SDL then keeps the window's framebuffer in a block that X11 frees itself, when the window is
# resized and when it closes; the game must go on after the one and end normally after the other.
# Usage: window_without_shared_memory.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
source "$(dirname "$0")/x_session.sh"
start_x "$data" -extension MIT-SHM
xdpyinfo | grep -q MIT-SHM && fail "the X server still offers shared memory"

(cd "$work/game" && exec "$game" 2>"$work/stderr") &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window appeared"
sleep 1
xdotool windowsize "$wid" 800 600
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when its window was resized: $(cat "$work/stderr")"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(tail -n 3 "$work/stderr")"
echo "resized and closed without shared memory"
