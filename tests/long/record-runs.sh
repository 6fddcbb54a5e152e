#!/usr/bin/env bash
# Records what scripted sessions of the game produce, so that a change meant to keep behaviour can
# be checked byte for byte: `record-runs.sh BIN GAME OUT`, then the same with the changed build
# into another folder, then `diff -r` of the two.
#
# The sessions: the bot's input through every screen (seeds 1..5, recorded once into OUT/scripts
# unless SCRIPTS names a folder of such scripts from an earlier recording) and the stored replays,
# each played in Japanese and English from a fresh copy of the game folder. Each run leaves its
# per-frame trace, a picture every 1,500 frames, the mixed audio and the files the game saved.
# Usage: record-runs.sh BIN_DIR GAME_DIR OUT_DIR [FRAMES]   (SCRIPTS=dir to reuse scripts)
set -euo pipefail
bin=$1 game=$2 out=$3 frames=${4:-12000}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out/scripts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ -n "${SCRIPTS:-}" ]; then
  cp "$SCRIPTS"/*.script "$out/scripts/"
else
  for seed in 1 2 3 4 5; do
    "$bin/hoshifuru-headless" --data "$game" --bot "$seed" --frames "$frames" --no-draw \
      --record "$out/scripts/bot$seed.script" > /dev/null
  done
  for replay in "$here"/../replays/*/input.script; do
    cp "$replay" "$out/scripts/replay-$(basename "$(dirname "$replay")").script"
  done
fi

# Pads named in a bot's script count as attached, as they were for the bot. A script without a
# seed of its own (the bot's) gets a fixed one: else the course would follow the clock.
for script in "$out/scripts"/*.script; do
  name=$(basename "$script" .script)
  n=$(sed -n 's/^# frames \([0-9]*\)$/\1/p' "$script")
  n=${n:-$frames}
  seed=()
  grep -q '^# seed [0-9]' "$script" || seed=(--seed 4242)
  for lang in ja en; do
    run=$out/$name-$lang
    rm -rf "$run" "$scratch/game"
    mkdir -p "$run"
    cp -r "$game" "$scratch/game"
    rm -rf "$scratch/game/data"
    mkdir -p "$scratch/game/data"
    shots=()
    for ((f = 60; f < n; f += 1500)); do shots+=(--shot "$f:$run/$(printf 'frame%06d' "$f").png"); done
    "$bin/hoshifuru-headless" --data "$scratch/game" --script "$script" --frames "$n" "${seed[@]}" --lang "$lang" \
      --trace "$run/trace" --audio "$run/audio.wav" "${shots[@]}" > "$run/stdout" 2>&1 || echo "exit $?" >> "$run/stdout"
    cp -r "$scratch/game/data" "$run/data"
  done
  echo "recorded $name"
done
