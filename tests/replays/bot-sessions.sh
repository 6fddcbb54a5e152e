#!/usr/bin/env bash
# Long sessions that save many times, played by the soak bot and recorded on Linux, so that every
# edition can be held to them:
#   record LINUX_HEADLESS GAME_DIR OUT_DIR
#     plays one bot session per seed below on a copy of GAME_DIR without saves, records it, replays
#     the recording with the same runner and requires the session's own trace; keeps the recording,
#     the replay's trace and the files it saved in OUT_DIR/SEED/.
#   replay RUNNER GAME_DIR OUT_DIR
#     replays each kept recording with another runner (the Windows one under wine) on a fresh copy
#     of GAME_DIR and requires the same trace and the same saved files.
# The seeds were picked for sessions that save often: each plays 5 to 11 runs into all three tables.
set -euo pipefail
mode=$1 runner=$2 game=$3 out=$4
seeds=(3 4 6)
frames=20000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fresh_game() {  # fresh_game FOLDER: the game folder with an empty save folder
  rm -rf "$1"
  cp -r "$game" "$1"
  rm -rf "$1/data"
  mkdir "$1/data"
}

# The saved files of a run, without the tables' lock files (empty, and left behind by design).
saved() { rm -f "$1"/.*.lock; }

for seed in "${seeds[@]}"; do
  kept=$out/$seed
  if [ "$mode" = record ]; then
    mkdir -p "$kept"
    fresh_game "$work/bot"
    "$runner" --data "$work/bot" --bot "$seed" --frames "$frames" --no-draw --record "$kept/input.script" \
      --trace "$work/bot.trace" >/dev/null
    fresh_game "$work/replay"
    "$runner" --data "$work/replay" --script "$kept/input.script" --frames "$frames" --no-draw --trace "$kept/trace" >/dev/null
    if ! cmp -s "$work/bot.trace" "$kept/trace"; then
      echo "FAIL bot session $seed: its recording replays to another trace"
      diff "$work/bot.trace" "$kept/trace" | head -4
      status=1
      continue
    fi
    saved "$work/replay/data"
    rm -rf "$kept/data" && cp -r "$work/replay/data" "$kept/data"
    echo "ok bot session $seed: $frames frames, replayed to its own trace, saved $(ls "$kept/data" | tr '\n' ' ')"
  else
    fresh_game "$work/replay"
    "$runner" --data "$work/replay" --script "$kept/input.script" --frames "$frames" --no-draw --trace "$work/trace" >/dev/null ||
      { echo "FAIL bot session $seed: the runner failed"; status=1; continue; }
    saved "$work/replay/data"
    if ! cmp -s "$work/trace" "$kept/trace"; then
      echo "FAIL bot session $seed: the trace differs from Linux's"
      diff "$kept/trace" "$work/trace" | head -4
      status=1
    elif ! diff -r "$kept/data" "$work/replay/data" >/dev/null; then
      echo "FAIL bot session $seed: the saved files differ from Linux's"
      diff -r "$kept/data" "$work/replay/data" | head -10
      status=1
    else
      echo "ok bot session $seed: $frames frames, the same trace and saved files as on Linux"
    fi
  fi
done
exit $status
