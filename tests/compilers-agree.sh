#!/usr/bin/env bash
# Two builds of the same sources by different compilers (./test.sh: GCC's build/ and Clang's
# build-clang/) must make the same data set byte for byte, since online play compares the data
# archives' hashes between players, and must play the same game: a bot session gives the same
# trace, mixed audio and pictures in both.
# Usage: compilers-agree.sh BUILD_DIR OTHER_BUILD_DIR
set -euo pipefail
builds=("$1" "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The game folders' data/ holds saves, not the data set.
if diff -rq -x data "${builds[0]}/game" "${builds[1]}/game"; then
  echo "ok ${builds[0]} and ${builds[1]} make the same data archives"
else
  echo "FAIL ${builds[0]} and ${builds[1]} make different data archives"
  status=1
fi

# A long session for the game's course of events and its sound, a shorter drawn one for pictures
# of every kind of screen. Both builds play on the first one's data set, so that only the
# programs differ.
for i in 0 1; do
  out=$work/$i
  mkdir "$out"
  runner=${builds[$i]}/bin/hoshifuru-headless
  "$runner" --data "${builds[0]}/game" --bot 3 --frames 20000 --no-draw --trace "$out/trace" --audio "$out/audio.wav" >/dev/null
  "$runner" --data "${builds[0]}/game" --bot 5 --frames 6000 --shot 1500:"$out/1500.png" --shot 3000:"$out/3000.png" \
    --shot 4500:"$out/4500.png" --shot 5999:"$out/5999.png" --trace "$out/drawn-trace" >/dev/null
done
if diff -rq "$work/0" "$work/1"; then
  echo "ok ${builds[0]} and ${builds[1]} play a bot session alike"
else
  echo "FAIL ${builds[0]} and ${builds[1]} play a bot session differently"
  status=1
fi
exit $status
