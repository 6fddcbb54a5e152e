#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then builds the tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer and runs them there.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

# The sanitizer pass: the unit tests, and a short soak of the whole game on the data set made
# by the build above.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOSHI_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs" --target hoshi-tests hoshifuru-headless

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
status=0
echo "== sanitizer build"
(cd build-asan && ctest --output-on-failure -j "$jobs" -L unit) || status=1
echo "soak under the sanitizers, 20000 frames:"
build-asan/bin/hoshifuru-headless --data build/game --bot 11 --bot-damage --frames 20000 --no-draw \
  && echo "soak passed" || { echo "soak FAILED"; status=1; }
echo "== release build"
(cd build && ctest --output-on-failure -j "$jobs") || status=1
exit $status
