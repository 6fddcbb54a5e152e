#!/usr/bin/env bash
# run.sh FUZZER TARGET_NAME SECONDS: replays the target's seeds and every input that ever failed,
# then fuzzes for SECONDS. New inputs and any crash go to a scratch folder, never into the sources.
# The long runs use the same script with a longer time, e.g. 600.
set -euo pipefail
fuzzer=$1
name=$2
seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"
limits=(-rss_limit_mb=512 -malloc_limit_mb=128 -artifact_prefix="$work/artifacts/")
# A target that never failed has no regressions folder in a checkout (git keeps no empty folders).
inputs=("$here/corpus/$name")
[ -d "$here/regressions/$name" ] && inputs+=("$here/regressions/$name")
"$fuzzer" "${limits[@]}" -runs=0 "${inputs[@]}"
if ! "$fuzzer" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" "${inputs[@]}"; then
  echo "failing inputs (keep them in $here/regressions/$name):"
  for f in "$work"/artifacts/*; do echo "$f"; base64 "$f"; done
  exit 1
fi
