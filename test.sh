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

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHOSHI_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== sanitizer build"
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE slow) || status=1
echo "== release build"
(cd build && ctest --output-on-failure -j "$jobs") || status=1
exit $status
