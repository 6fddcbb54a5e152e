#!/usr/bin/env bash
# Deterministic replay: a recorded bot session replays to the same end, and two replays of one
# script with one seed draw the same frames and write the same score files.
# Usage: replay_test.sh HEADLESS DATA_DIR FRAMES
set -euo pipefail
headless=$1 data=$2 frames=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$headless" --data "$data" --bot 21 --seed 99 --frames "$frames" --no-draw \
  --record "$work/session.script" --trace "$work/bot.trace" >/dev/null
for run in a b; do
  cp -r "$data" "$work/$run"
  rm -f "$work/$run"/data/*.kmr
done
rm -f "$work/bot-data"
last=$((frames - 1)) middle=$((frames / 2))
for run in a b; do
  "$headless" --data "$work/$run" --script "$work/session.script" --seed 99 --frames "$frames" \
    --trace "$work/$run.trace" --shot "$middle:$work/$run-middle.png" --shot "$last:$work/$run-last.png" >/dev/null
done

# The bot played on a copy whose data folder may have held older tables; compare what does not
# depend on them: the scene flow and every character's motion.
strip() { sed -E 's/ BgmState=[0-9]+//' "$1"; }
cmp -s <(strip "$work/bot.trace") <(strip "$work/a.trace") || {
  diff <(strip "$work/bot.trace") <(strip "$work/a.trace") | head -5
  fail "the recorded session did not replay to the same end"
}
cmp -s "$work/a.trace" "$work/b.trace" || fail "two replays differ in their traces"
cmp -s "$work/a-middle.png" "$work/b-middle.png" || fail "frame $middle differs between replays"
cmp -s "$work/a-last.png" "$work/b-last.png" || fail "frame $last differs between replays"
for f in "$work"/a/data/*.kmr; do
  cmp -s "$f" "$work/b/data/$(basename "$f")" || fail "$(basename "$f") differs between replays"
done
runs=$(grep -c 'NextScene=3' "$work/a.trace" || true)
echo "replayed $frames frames, $runs runs ended, $(ls "$work"/a/data/*.kmr 2>/dev/null | wc -l) saved files identical"
[ "$runs" -ge 1 ] || fail "the session played no run to its end"
