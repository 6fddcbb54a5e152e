#!/usr/bin/env bash
# The headless runner fails safely: an output file that cannot be written whole fails the run, a
# folder is no script, and a bot run stopped by SIGTERM or SIGINT leaves no private data copy.
# Usage: headless_outputs_test.sh HEADLESS DATA_DIR
set -uo pipefail
headless=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# expect STATUS ARGS...: the runner on the data set ends with STATUS.
expect() {
  local want=$1; shift
  "$headless" --data "$data" --no-draw "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || { cat "$work/err"; fail "$* ended with $got, not $want"; }
}

# A full device takes the bytes and fails them only when they are flushed.
expect 1 --frames 20 --audio /dev/full
grep -q "/dev/full" "$work/err" || fail "the lost audio was not named"
expect 1 --frames 20 --trace /dev/full
expect 1 --frames 20 --shot 5:/dev/full
[ -c /dev/full ] || fail "a failed screenshot removed the device it was written to"
expect 2 --frames 20 --audio "$work/no/such/folder/a.wav"
expect 0 --frames 20 --audio "$work/a.wav" --trace "$work/a.trace" --shot "5:$work/a.png"
[ -s "$work/a.wav" ] && [ -s "$work/a.trace" ] && [ -s "$work/a.png" ] || fail "good outputs missing"

mkdir "$work/folder.script"
expect 2 --frames 20 --script "$work/folder.script"
grep -q "is a folder" "$work/err" || fail "a folder script was not refused by name"

# A long bot run, stopped once its private copy exists: the copy goes, the signal is passed on.
# The bot may press Escape on the title and end the game by itself; with this seed and course it
# plays on for well over 300,000 frames (seconds), far longer than the wait before the signal.
for signal in TERM INT; do
  mkdir -p "$work/tmp-$signal"
  TMPDIR="$work/tmp-$signal" "$headless" --data "$data" --no-draw --bot 11 --seed 99 --frames 100000000 \
    >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ -n "$(ls -A "$work/tmp-$signal")" ] && break
    sleep 0.1
  done
  [ -n "$(ls -A "$work/tmp-$signal")" ] || fail "the bot made no private copy"
  sleep 0.5
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: ended with $status"
  [ -z "$(ls -A "$work/tmp-$signal")" ] || fail "SIG$signal left $(ls "$work/tmp-$signal")"
done
echo "headless outputs: all cases behave"
