# Sourced by the window tests: a scratch folder in $work holding a copy of the game folder, a
# private X server (Xvfb of $x_screen, 1024x768x24 unless set, with any extra arguments given to
# start_x) whose display is exported with silent audio and private settings, a window manager on
# it when start_wm is called, and fail(). The game started into $game_pid is killed, and
# everything removed, when the test exits.
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_x() {  # start_x DATA_DIR [XVFB_ARGUMENT...]
  local data=$1
  shift
  cp -r "$data" "$work/game"
  local display=:$((90 + RANDOM % 200))
  Xvfb "$display" -screen 0 "${x_screen:-1024x768x24}" -nolisten tcp "$@" >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

start_wm() {  # a small window manager that honours full screen requests, as desktops do
  command -v evilwm >/dev/null || fail "no evilwm (tools/setup.sh installs it)"
  # "fixed" is built into every X server; evilwm's own default needs a font package.
  evilwm -fn fixed >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.3
  kill -0 "$wm_pid" 2>/dev/null || fail "evilwm did not start"
}
