# Sourced by the window tests: a scratch folder in $work holding a copy of the game folder, a
# private X server (Xvfb, with any extra arguments given to start_x) whose display is exported with
# silent audio and private settings, and fail(). The game started into $game_pid is killed, and
# everything removed, when the test exits.
work=$(mktemp -d)
cleanup() {
  [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null || true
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
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp "$@" >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
