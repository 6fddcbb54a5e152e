#!/usr/bin/env bash
# The real game program in a real window under Xvfb: the title bar, a run started by key presses,
# the picture compared with the headless runner's frame of the same moment, the picture stretched
# to a resized window, full screen toggled with Alt+Enter, the pause, and the window's size and
# the volume kept in the settings for the next start. The session is recorded with --record; the
# headless runner replays the recording, and so does the second start of the window, also after
# another window has taken the focus. A third start is hung up on right after a change of volume.
# Usage: window_test.sh GAME HEADLESS DATA_DIR
set -euo pipefail
game=$1 headless=$2 data=$3
source "$(dirname "$0")/x_session.sh"
start_x "$data"

(cd "$work/game" && exec "$game" --record "$work/session.script") &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window appeared"
title=$(xdotool getwindowname "$wid")
[ "$title" = "ホシフルヨル" ] || fail "window title is '$title'"
xdotool windowfocus --sync "$wid" 2>/dev/null || true

press() {  # a key held for a few frames, so the game samples it
  xdotool keydown --window "$wid" "$1"; sleep 0.12; xdotool keyup --window "$wid" "$1"; sleep 0.4
}
# Title -> menus -> one-player screen -> the run.
sleep 1
press a; press a; press a
sleep 3   # the character lands and the first screen of the course stands still
import -window "$wid" "$work/window.png"

# The same moment headless: three jump presses and a settled character.
cat > "$work/start.script" <<'SCRIPT'
10 hold A 4
40 hold A 4
70 hold A 4
SCRIPT
"$headless" --data "$work/game" --frames 300 --script "$work/start.script" --shot 299:"$work/headless.png" >/dev/null

similar() {  # RMSE of the two pictures at 640x480, normalised 0..1
  convert "$1" -resize '640x480!' "$work/scaled.png"
  # compare exits 1 when the pictures differ at all; the figure is what counts here.
  { compare -metric RMSE "$work/scaled.png" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'
}
diff=$(similar "$work/window.png" "$work/headless.png")
echo "window vs headless RMSE: $diff"
awk -v d="$diff" 'BEGIN { exit !(d < 0.08) }' || fail "the window does not show the run (RMSE $diff)"

# The picture fills a resized window.
# (moved to the corner first: a screenshot only holds the part of a window that is on the screen)
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 960 720
sleep 1
import -window "$wid" "$work/resized.png"
size=$(identify -format "%wx%h" "$work/resized.png")
[ "$size" = "960x720" ] || fail "resized window is $size"
diff=$(similar "$work/resized.png" "$work/headless.png")
echo "resized window vs headless RMSE: $diff"
awk -v d="$diff" 'BEGIN { exit !(d < 0.08) }' || fail "the picture is not stretched to the window (RMSE $diff)"

# Alt+Enter: full screen covers the display, and again back to the window as it was.
geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
xdotool key --window "$wid" alt+Return; sleep 1.5
echo "full screen geometry: $(geometry)"
[ "$(geometry)" = "1024x768" ] || fail "Alt+Enter did not go full screen ($(geometry))"
xdotool key --window "$wid" alt+Return; sleep 1.5
echo "back in a window: $(geometry)"
[ "$(geometry)" = "960x720" ] || fail "Alt+Enter did not come back to the window ($(geometry))"
kill -0 "$game_pid" || fail "the game ended"

# The settings keep what the player changed, once it has settled: the size, F9's volume step.
xdotool key --window "$wid" F9; sleep 1.6
settings=$work/config/hoshifuru/settings.ini
grep -q "^width = 960$" "$settings" && grep -q "^height = 720$" "$settings" && grep -q "^volume = 90$" "$settings" \
  && grep -q "^fullscreen = no$" "$settings" || fail "settings not kept: $(cat "$settings" 2>/dev/null)"

# P pauses the run: the picture dims under the pause picture; P again goes on.
mean() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
import -window "$wid" "$work/running.png"
press p
import -window "$wid" "$work/paused.png"
running=$(mean "$work/running.png") paused=$(mean "$work/paused.png")
echo "mean brightness running $running, paused $paused"
awk -v r="$running" -v p="$paused" 'BEGIN { exit !(p < 0.85 * r) }' || fail "P did not dim the picture"
press p

# Escape back to the title, Escape again quits, with status 0.
press Escape
# The game quits as Escape goes down, so the window may be gone when it comes up.
xdotool keydown --window "$wid" Escape; sleep 0.12; xdotool keyup --window "$wid" Escape 2>/dev/null || true
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "Escape on the title did not quit"
wait "$game_pid" || fail "the game ended with status $?"
game_pid=

# The recording replays headless: the run, the pause, and the two Escapes that end the game.
grep -q "^# seed [0-9]" "$work/session.script" || fail "no seed in the recording"
"$headless" --data "$work/game" --script "$work/session.script" --frames 100000 --no-draw --trace "$work/replay.trace" \
  >/dev/null || fail "the headless replay failed"
grep -q " scene=2 " "$work/replay.trace" && grep -qE " paused=1( |$)" "$work/replay.trace" || fail "the replay is not the session"
last=$(tail -n 1 "$work/replay.trace" | cut -d' ' -f1)
[ "${last#frame=}" -lt 99999 ] || fail "the replayed game did not end by itself"
echo "headless replay of the window session: ended by itself at $last"

# Started again with the replay, the window comes back at the size the player left it, and the
# session plays itself through to its Escape on the title.
(cd "$work/game" && exec "$game" --replay "$work/session.script") &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window at the second start"
sleep 1
echo "second start: $(geometry)"
[ "$(geometry)" = "960x720" ] || fail "the window's size was not kept ($(geometry))"
# Another window takes the focus from the game's: the replay must still run to its end.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xmessage -geometry +700+600 elsewhere &
other_pid=$!
other=$(timeout 10 xdotool search --sync --class Xmessage | head -n 1) || fail "no other window appeared"
xdotool windowfocus --sync "$other"
timeout 60 tail --pid="$game_pid" -f /dev/null || fail "the replay in the window did not end by itself"
wait "$game_pid" || fail "the replay ended with status $?"
game_pid=
kill "$other_pid"

# A third start records into a full device and has its terminal closed (SIGHUP) right after F9,
# before the change has settled: the game ends as if its window were closed, writes the volume
# and says that the recording was not written, with status 1.
(cd "$work/game" && exec "$game" --record /dev/full) 2>"$work/third.err" &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window at the third start"
sleep 1
xdotool key --window "$wid" F9; sleep 0.2
kill -HUP "$game_pid"
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the hang-up did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 1 ] || fail "the game with a lost recording ended with status $status"
grep -q "could not write all of /dev/full" "$work/third.err" || fail "the lost recording was not said: $(cat "$work/third.err")"
grep -q "^volume = 80$" "$settings" || fail "the change before the hang-up was lost: $(grep volume "$settings")"
echo "window test passed"
