#!/usr/bin/env bash
# The options screen in a real window under Xvfb: opened with P on the title, the music and
# effects volumes stepped down, full screen turned on and off again from there, the language
# turned to English; each is kept in the settings, Escape closes the options without quitting,
# and the next start shows the title in English though the locale is Japanese.
# Usage: options_window_test.sh GAME HEADLESS DATA_DIR
set -euo pipefail
game=$1 headless=$2 data=$3
source "$(dirname "$0")/x_session.sh"
start_x "$data"

start_game() {  # [--replay SCRIPT]
  (cd "$work/game" && exec env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 "$game" "$@") &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "no window appeared"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1
}
press() {  # a key held for a few frames, so the game samples it
  xdotool keydown --window "$wid" "$1"; sleep 0.12; xdotool keyup --window "$wid" "$1"; sleep 0.4
}
geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_for_geometry() {  # SIZE: polls for up to 30 s, as the window's frames come at the display's pace
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do [ "$(geometry)" = "$1" ] && return 0; sleep 0.05; done
  fail "the window never became $1 (it is $(geometry))"
}
settings=$work/config/hoshifuru/settings.ini

# The keys come from a script, frame for frame: a held key repeats every 15 frames, and a window
# under Xvfb has no display refresh to pace its frames by.
cat > "$work/options.script" <<'KEYS'
# seed 1
10 tap P
40 tap G
70 tap G
100 tap H
130 tap G
160 tap H
190 tap A
600 tap A
630 tap H
660 tap H
690 tap A
KEYS
start_game --replay "$work/options.script"
wait_for_geometry 1024x768   # full screen from the options
wait_for_geometry 640x480    # and back to the window
for _ in $(seq 100); do grep -qs "^language = en$" "$settings" && break; sleep 0.1; done
grep -q "^music = 80$" "$settings" && grep -q "^effects = 90$" "$settings" && grep -q "^language = en$" "$settings" \
  && grep -q "^fullscreen = no$" "$settings" || fail "options not kept: $(cat "$settings" 2>/dev/null)"
xdotool windowmove "$wid" 0 0; sleep 0.3
import -window "$wid" "$work/options.png"
press Escape
kill -0 "$game_pid" || fail "Escape in the options quit the game"
xdotool keydown --window "$wid" Escape; sleep 0.12; xdotool keyup --window "$wid" Escape 2>/dev/null || true
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "Escape on the title did not quit"
wait "$game_pid" || fail "the game ended with status $?"
game_pid=

# The next start: the title in the language the options chose, not the locale's.
start_game
xdotool windowmove "$wid" 0 0; sleep 0.3
import -window "$wid" "$work/title.png"
for lang in ja en; do
  "$headless" --data "$work/game" --frames 40 --lang "$lang" --shot "30:$work/title-$lang.png" >/dev/null
done
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'; }
to_en=$(rmse "$work/title.png" "$work/title-en.png") to_ja=$(rmse "$work/title.png" "$work/title-ja.png")
echo "second start: RMSE to the English title $to_en, to the Japanese one $to_ja"
awk -v e="$to_en" -v j="$to_ja" 'BEGIN { exit !(e < j) }' || fail "the second start is not in English"
[ -n "${KEEP_PICTURES:-}" ] && cp "$work/options.png" "$work/title.png" "$KEEP_PICTURES/"
echo "options window test passed"
