#!/usr/bin/env bash
# The headless runner fails safely: an output file that cannot be written whole fails the run, a
# folder, a FIFO or an empty name is no script, a file-size limit fails a save but not the run, and
# a bot run stopped by SIGTERM or SIGINT leaves no private data copy.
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

# Nothing is silently dropped: an empty name is a usage error, a recording that cannot be written
# fails the run by name, and a script that is no file is refused at once (no waiting on a FIFO).
for option in --script --record --trace --audio; do
  expect 2 --frames 20 "$option" ""
  grep -q "needs a file or folder name" "$work/err" || fail "an empty $option was not refused"
done
expect 1 --frames 20 --bot 1 --record /dev/full
grep -q "/dev/full" "$work/err" || fail "the lost recording was not named"
mkfifo "$work/fifo.script"
timeout -s KILL 20 "$headless" --data "$data" --no-draw --frames 20 --script "$work/fifo.script" 2>"$work/err"
[ $? = 2 ] && grep -q "not a regular file" "$work/err" || fail "a FIFO script was not refused at once"

# A font configuration that is no file (a FIFO would stop the font's worker, and the game waiting
# for it, for good; /dev/zero would feed it without end) leaves the game without text, and the run
# goes on to its end. (SIGKILL after the time: a hung runner does not answer SIGTERM.)
mkfifo "$work/fonts.conf"
printf '10 tap A\n' > "$work/menu.script"
for config in "$work/fonts.conf" /dev/zero; do
  FONTCONFIG_FILE=$config timeout -s KILL 60 "$headless" --data "$data" --frames 300 --script "$work/menu.script" \
    >/dev/null 2>"$work/err"
  status=$?
  [ "$status" = 0 ] || fail "FONTCONFIG_FILE=$config: ended with $status"
done

# Under a file-size limit the first save of a score fails: the runner says which table was not
# saved and plays on to the end (SIGXFSZ does not end it). The stored one-player replay on its own
# course ends a run well before its last frame.
here=$(cd "$(dirname "$0")/.." && pwd)
limited=$work/limited
mkdir -p "$limited/Stage"
for name in Image BGM SE Image.DXA BGM.DXA SE.DXA; do
  [ -e "$data/$name" ] && ln -s "$(cd "$data" && pwd)/$name" "$limited/$name"
done
chunks=("$here"/data/replay-course/Stage/Stage*.txt)
for ((n = 0; n < 36; ++n)); do cp "${chunks[n % ${#chunks[@]}]}" "$limited/Stage/Stage$(printf %02d "$n").txt"; done
mkdir "$limited/data"
# Its messages go through a pipe, which the limit does not apply to.
(ulimit -f 0 && exec "$headless" --data "$limited" --no-draw --seed 3 --frames 1400 \
  --script "$here/replays/one-player/input.script") 2>&1 >/dev/null | cat >"$work/err"
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || { cat "$work/err"; fail "under a file-size limit the run ended with $status"; }
grep -q "HitoriScore.kmr was not saved (File too large)" "$work/err" || { cat "$work/err"; fail "the lost save was not said"; }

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
