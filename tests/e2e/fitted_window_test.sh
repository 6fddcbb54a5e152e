#!/usr/bin/env bash
# The player's settings file on a display smaller than the window it asks for: the game opens the
# window fitted into the display and writes nothing, however long it runs; a change the player
# makes afterwards (F9's volume step) rewrites that one line and keeps the window's size, the
# player's own comment and a line the game cannot read.
# Usage: fitted_window_test.sh GAME DATA_DIR
set -euo pipefail
game=$1 data=$2
x_screen=800x600x24
source "$(dirname "$0")/x_session.sh"
start_x "$data"

settings=$work/config/hoshifuru/settings.ini
mkdir -p "$(dirname "$settings")"
printf '%s\n' '# my own note: this is the big monitor' '[window]' 'width = 1280' 'height = 960' \
  'shade = blue' '' '[sound]' 'volume = 100' > "$settings"
cp "$settings" "$work/before.ini"

session() {  # session KEYS...: starts the game, sends the keys, waits past the settling, quits
  (cd "$work/game" && exec "$game") &
  game_pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window appeared"
  sleep 1
  for key in "$@"; do xdotool key --window "$wid" "$key"; sleep 0.3; done
  sleep 2   # longer than a change takes to settle
  xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}' > "$work/geometry"
  kill "$game_pid"
  timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the game did not end"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

session
echo "window on the 800x600 display: $(cat "$work/geometry")"
[ "$(cat "$work/geometry")" != "1280x960" ] || fail "the window was not fitted into the display"
cmp -s "$settings" "$work/before.ini" || fail "the fitted window was written: $(diff "$work/before.ini" "$settings")"
echo "fitting the window wrote nothing"

session F9
grep -qx "volume = 90" "$settings" || fail "F9's step was not kept: $(cat "$settings")"
diff <(grep -v '^volume' "$work/before.ini") <(grep -v '^volume' "$settings") ||
  fail "the player's other lines changed"
echo "F9 rewrote its line alone: $(grep -c '' "$settings") lines, the player's note and size kept"
