#!/usr/bin/env bash
# Full screen on a 1280x800 display, on a bare X server (a kiosk, a session without a window
# manager) and under a small window manager: started with --fullscreen and toggled both ways with
# F11, the screen shows the headless runner's title evenly scaled (1066x800) between black bars at
# both sides; the window in between shows it 1:1, and evenly scaled with bars when resized. F11's
# band is seen at once and gone a moment later.
# Usage: full_screen_test.sh GAME HEADLESS DATA_DIR
set -euo pipefail
game=$1 headless=$2 data=$3
x_screen=1280x800x24
export MAGICK_THREAD_LIMIT=1   # ImageMagick's threads only wait for one another on a busy machine
source "$(dirname "$0")/x_session.sh"
start_x "$data"

"$headless" --data "$work/game" --frames 120 --shot 119:"$work/title.png" >/dev/null

below() { awk -v d="$1" -v m="$2" 'BEGIN { exit !(d < m) }'; }
# RMSE 0..1 of a region of a screenshot, after the given operations, and of the headless title.
distance() {  # distance SHOT REGION [OPERATION...]
  local shot=$1 region=$2
  shift 2
  convert "$shot" "$@" "$work/title.png" -crop "$region" +repage -metric RMSE -compare -format '%[distortion]' info:
}
# The brightest channel value in two regions of a picture: 0 when both are black.
brightest() {  # brightest PICTURE REGION REGION
  convert "$1" \( -clone 0 -crop "$2" \) \( -clone 0 -crop "$3" \) -delete 0 +append -format '%[max]' info:
}

# The picture at PLACE in the shot, seen at 640x480 above the title's blinking prompt (its shooting
# stars move too, so a frame of the window is near the headless one, not equal to it), with black
# bars at both sides.
shows_scaled() {  # shows_scaled WHEN SHOT PLACE LEFT_BAR RIGHT_BAR
  local d bars
  d=$(distance "$2" 640x400+0+0 -crop "$3" +repage -scale '640x480!')
  bars=$(brightest "$2" "$4" "$5")
  echo "$1: picture vs headless RMSE $d, brightest pixel of the bars $bars"
  below "$d" 0.08 || fail "$1: the title is not shown evenly scaled at $3 (RMSE $d)"
  [ "$bars" = 0 ] || fail "$1: the bars at the sides are not black"
}

shows_full_screen() {  # shows_full_screen WHEN
  import -window root "$work/screen.ppm"
  shows_scaled "$1" "$work/screen.ppm" 1066x800+107+0 107x800+0+0 107x800+1173+0
}

# The band is in the top middle of the picture; below it the window is the headless picture.
shows_window() {  # shows_window WHEN BAND(yes|no)
  import -window "$wid" "$work/window.ppm"
  local size band rest
  size=$(identify -format "%wx%h" "$work/window.ppm")
  [ "$size" = 640x480 ] || fail "$1: the window is $size"
  band=$(distance "$work/window.ppm" 200x50+220+0)
  rest=$(distance "$work/window.ppm" 640x320+0+80)
  echo "$1: window vs headless RMSE $rest, in the band's place $band"
  below "$rest" 0.08 || fail "$1: the window does not show the title 1:1 (RMSE $rest)"
  if [ "$2" = yes ]; then
    below 0.05 "$band" || fail "$1: no band after F11"
  else
    below "$band" 0.05 || fail "$1: the band is still there"
  fi
}

# A window resized to another shape: the picture 933x700 (x1.46) between black bars.
shows_resized() {  # shows_resized WHEN
  # (moved to the corner first: a screenshot only holds the part of a window that is on the screen)
  xdotool windowmove "$wid" 0 0 windowsize "$wid" 1200 700; sleep 0.6
  import -window "$wid" "$work/resized.ppm"
  local size
  size=$(identify -format "%wx%h" "$work/resized.ppm")
  [ "$size" = 1200x700 ] || fail "$1: the resized window is $size"
  shows_scaled "$1, resized" "$work/resized.ppm" 933x700+133+0 133x700+0+0 134x700+1066+0
}

# Started in full screen, F11 to a window and back, then closed.
session() {  # session WHO
  rm -rf "$XDG_CONFIG_HOME"   # each starts with the 640x480 window of a first start
  (cd "$work/game" && exec "$game" --fullscreen --lang ja) &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --class hoshifuru | head -n 1) || fail "$1: no window appeared"
  sleep 2.5   # the title has faded in
  shows_full_screen "$1, started full screen"
  xdotool mousemove 640 400 windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key F11; sleep 0.25
  shows_window "$1, just after F11" yes
  sleep 1.6
  shows_window "$1, in a window" no
  shows_resized "$1"
  xdotool key F11; sleep 1.6
  shows_full_screen "$1, F11 again"
  kill "$game_pid"
  wait "$game_pid" || fail "$1: the game ended with status $?"
  game_pid=
}

session "no window manager"
start_wm
session "evilwm"
echo "full screen test passed"
