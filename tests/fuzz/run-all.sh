#!/usr/bin/env bash
# run-all.sh MINUTES [FUZZ_DIR [TARGET...]]: fuzzes every target in FUZZ_DIR (default build/fuzz),
# or the TARGETs named, all at once for MINUTES, each from its corpus and its regressions. Inputs that found new coverage are merged back
# into the target's corpus here (only those that add coverage), so each run starts deeper than the
# last; an input that failed is kept as a regression case. Prints the executions and coverage of
# each target and the running total of executions kept in executions.txt.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
minutes=${1:?usage: run-all.sh MINUTES [FUZZ_DIR [TARGET...]]}
fuzz_dir=${2:-$here/../../build/fuzz}
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limits=(-rss_limit_mb=512 -malloc_limit_mb=128)
totals=$here/executions.txt
touch "$totals"

fuzz_one() {
  local name=$1 binary=$2
  local inputs=("$here/corpus/$name")
  [ -d "$here/regressions/$name" ] && inputs+=("$here/regressions/$name")
  mkdir -p "$work/$name/new" "$work/$name/artifacts" "$here/corpus/$name"
  nice -n 19 "$binary" "${limits[@]}" -max_total_time=$((minutes * 60)) -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$work/$name/new" "${inputs[@]}" \
    >"$work/$name/log" 2>&1
  echo $? >"$work/$name/status"
  nice -n 19 "$binary" "${limits[@]}" -merge=1 "$here/corpus/$name" "$work/$name/new" \
    >"$work/$name/merge.log" 2>&1
}

names=()
binaries=("$fuzz_dir"/*_fuzz)
[ $# -gt 0 ] && binaries=("${@/#/$fuzz_dir/}") && binaries=("${binaries[@]/%/_fuzz}")
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary" _fuzz)
  names+=("$name")
  fuzz_one "$name" "$binary" &
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets in $fuzz_dir"; exit 1; }
wait

status=0
printf '%-14s %14s %8s %8s %16s\n' target executions cov features "total executions"
for name in "${names[@]}"; do
  log=$work/$name/log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  before=$(awk -v n="$name" '$1 == n { print $2 }' "$totals")
  total=$(( ${before:-0} + ${runs:-0} ))
  grep -v "^$name " "$totals" >"$work/totals" || true
  echo "$name $total" >>"$work/totals"
  sort "$work/totals" >"$totals"
  printf '%-14s %14s %8s %8s %16s\n' "$name" "${runs:-0}" "${cov:-?}" "${ft:-?}" "$total"
  if [ "$(cat "$work/$name/status")" != 0 ]; then
    status=1
    mkdir -p "$here/regressions/$name"
    cp "$work/$name/artifacts/"* "$here/regressions/$name/" 2>/dev/null
    echo "$name FAILED: kept in tests/fuzz/regressions/$name/; its log:"
    grep -A30 -E '^==[0-9]+==|runtime error|deadly signal' "$log" | head -n 60
  fi
done
exit $status
