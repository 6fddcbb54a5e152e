#!/usr/bin/env bash
# Makes the whole data set from assets/ into a scratch folder and prints how long it took and how
# large it is loose (targets: under 60 s, under 20 MB), as make-data itself reports it.
#   bench/data_make.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
start=$(date +%s.%N)
"$build/bin/make-data" --assets "$root/assets" --out "$scratch/game"
end=$(date +%s.%N)
echo "wall_s $(echo "$end - $start" | bc)"
echo "loose_bytes $(du -sb "$scratch/game" | cut -f1)"
echo "files $(find "$scratch/game" -type f | wc -l)"
