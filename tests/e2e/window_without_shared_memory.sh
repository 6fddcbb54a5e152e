#!/usr/bin/env bash
# The game in a window on an X server without shared memory (a remote display, some containers).
# SDL then keeps the window's framebuffer in a block that X11 frees itself, when the window is
# resized and when it closes; the game must go on after the one and end normally after the other.
# Usage: window_without_shared_memory.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$data" "$work/game"
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -extension MIT-SHM >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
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
