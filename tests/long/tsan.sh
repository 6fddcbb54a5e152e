#!/usr/bin/env bash
# The mixer under ThreadSanitizer: builds the tests and the headless runner with -fsanitize=thread
# in build-tsan/, runs the sound tests, then a bot run of FRAMES frames (default 100,000) in a real
# window under Xvfb with SDL's disk audio driver, so the mixer thread runs for real beside the game
# thread. Passes only when neither reports anything. Not part of ./test.sh: it takes long (the
# first run also makes build-tsan's data set with the sanitized data maker; the bot runs at about
# 10 frames a second under the sanitizer on two busy cores, so 100,000 frames take hours).
#
# usage: tests/long/tsan.sh [FRAMES [GAME_DIR]]
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${1:-100000}
game=$(realpath "${2:-build/game}")
[ -d "$game" ] || { echo "no game folder $game: build first"; exit 2; }

source tools/setup.sh
cmake --preset tsan >/dev/null
nice cmake --build --preset tsan -j "$HOSHI_JOBS" --target hoshi-tests hoshifuru-headless

# A scratch folder in $work and a private X server whose display is exported, both removed at exit.
source bench/private_x.sh
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 log_path=$work/tsan"
reports() { cat "$work"/tsan* 2>/dev/null | head -n 80; }

echo "== sound tests under ThreadSanitizer"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy build-tsan/bin/hoshi-tests --gtest_filter='KitAudio*' \
  || { reports; echo "sound tests FAILED under ThreadSanitizer"; exit 1; }

echo "== bot, $frames frames in a real window, disk audio"
start=$(date +%s)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  build-tsan/bin/hoshifuru-headless --data "$game" --window --bot 5 --bot-damage --frames "$frames" \
  || { reports; echo "bot run FAILED under ThreadSanitizer"; exit 1; }
if ls "$work"/tsan* >/dev/null 2>&1; then reports; echo "ThreadSanitizer reported races"; exit 1; fi
echo "tsan: sound tests and $frames bot frames in a window ran with no report ($(( $(date +%s) - start )) s for the bot)"
