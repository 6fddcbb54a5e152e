#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then builds the tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer and runs them there; last, builds everything
# with Clang and holds it to the first build.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing $LINUX_PACKAGES
jobs=$HOSHI_JOBS
# A clone elsewhere still hits the compiler cache of an earlier one.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
phases=()
phase() {  # phase NAME: closes the running phase and starts the next one
  [ -n "${phase_name:-}" ] && phases+=("$(printf '%5d s  %s' $((SECONDS - phase_start)) "$phase_name")")
  phase_name=$1
  phase_start=$SECONDS
}
phase "build"

cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"

phase "sanitizer build"
# The sanitizer pass: the unit tests, and a short soak of the whole game on the data set made
# by the build above.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target hoshi-tests files-seam-test transport-test hoshifuru-headless

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
status=0
phase "sanitizer tests and soak"
echo "== sanitizer build"
(cd build-asan && ctest --output-on-failure -j "$jobs" -L unit) | tee "$log" || status=1
echo "soak under the sanitizers, 20000 frames:"
build-asan/bin/hoshifuru-headless --data build/game --bot 11 --bot-damage --frames 20000 --no-draw \
  && echo "soak passed" || { echo "soak FAILED"; status=1; }
phase "release tests"
echo "== release build"
(cd build && ctest --output-on-failure -j "$jobs") | tee -a "$log" || status=1

phase "clang build and comparison"
# The code stays standard C++ that Clang takes too, without a warning, and Clang's build makes
# the same data set and plays the same game as the first build.
echo "== clang build"
cmake --preset clang >/dev/null
if cmake --build --preset clang -j "$jobs"; then
  tests/compilers-agree.sh build build-clang || status=1
else
  echo "clang build FAILED"
  status=1
fi
phase ""

# Where the time went: the phases, then the slowest tests of both passes.
echo "== time taken"
printf '%s\n' "${phases[@]}"
echo "== slowest tests"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$log" | sort -rn |
  awk 'NR <= 12 { printf "%8.1f s  %s\n", $1, $2 }'  # awk reads to the end: head would stop sort with SIGPIPE
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" || true)
skipped=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*Skipped' "$log" || true)
run=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" || true)
echo "tests: $passed passed, $skipped skipped, $((run - passed - skipped)) failed"
exit $status
