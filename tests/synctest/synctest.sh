#!/usr/bin/env bash
# The headless runner's --synctest over every stored replay, a run of four players and a bot
# session: each frame of a run is stepped, put back and stepped again, and must come out the
# same. Each run must also check frames of a run at all, and come out as it does without the
# check: the stored replays their stored outcomes, the others their plain run's trace and
# pictures (which also show state the snapshot leaves out altogether, such as a walk cycle).
# Usage: synctest.sh HEADLESS GAME_DIR
set -euo pipefail
headless=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") game=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The runner with --synctest, failing when it checked no frame of a run: a check that never
# reached a run proves nothing.
cat > "$work/synctest-runner" <<RUNNER
#!/usr/bin/env bash
out=\$("$headless" --synctest "\$@") || { code=\$?; echo "\$out"; exit \$code; }
echo "\$out"
frames=\$(echo "\$out" | sed -n 's/^synctest_frames //p')
[ "\${frames:-0}" -gt 0 ] || { echo "synctest: no frame of a run was checked" >&2; exit 1; }
RUNNER
chmod +x "$work/synctest-runner"

fresh_game() {  # fresh_game FOLDER: the game folder without saved files
  rm -rf "$1"
  cp -r "$game" "$1"
  rm -rf "$1/data"
  mkdir "$1/data"
}

# run_in DIR RUNNER EVERY FRAMES ARGS...: a run of FRAMES frames on a fresh game folder in DIR,
# its trace and a picture every EVERY frames kept there.
run_in() {
  local dir=$1 runner=$2 every=$3 frames=$4 shots=() f
  shift 4
  mkdir -p "$dir"
  fresh_game "$dir/game"
  mkdir -p "$dir/shots"
  for ((f = every; f < frames; f += every)); do shots+=(--shot "$f:shots/$f.png"); done
  (cd "$dir" && "$runner" --data game --frames "$frames" --trace trace "${shots[@]}" "$@" > out 2>&1)
}

# plain_and_checked NAME EVERY FRAMES ARGS...: the run without the check and with it.
plain_and_checked() {
  local name=$1 plain=$work/$1/plain checked=$work/$1/checked
  shift
  if ! run_in "$plain" "$headless" "$@"; then
    echo "FAIL $name: the plain run failed: $(cat "$plain/out")"
    status=1
  elif ! run_in "$checked" "$work/synctest-runner" "$@"; then
    echo "FAIL $name: $(cat "$checked/out")"
    status=1
  elif ! cmp -s "$plain/trace" "$checked/trace"; then
    echo "FAIL $name: the checked run's trace differs from the plain run's"
    diff "$plain/trace" "$checked/trace" | head -4
    status=1
  elif ! diff -r "$plain/shots" "$checked/shots" > /dev/null; then
    echo "FAIL $name: the checked run's pictures differ from the plain run's"
    diff -r "$plain/shots" "$checked/shots" | head -4
    status=1
  else
    echo "ok $name: $(sed -n 's/^synctest_frames //p' "$checked/out") frames of runs checked"
  fi
}

"$here/../replays/replays.sh" "$work/synctest-runner" "$game" || status=1

four=$here/four-players.script
plain_and_checked four-players 20 "$(sed -n 's/^# frames //p' "$four")" --script "$four"
# All four players must have been in the run together.
grep -q ' p3\.slot=' "$work/four-players/checked/trace" ||
  { echo "FAIL four-players: the fourth player never joined the run"; status=1; }

plain_and_checked bot 100 20000 --bot 6
exit $status
