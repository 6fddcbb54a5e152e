#!/usr/bin/env bash
# Installs what is missing, builds, makes the game folder build/game/ and starts the game in it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build/game
exec ../bin/hoshifuru
