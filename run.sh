#!/usr/bin/env bash
# Installs what is missing, builds, makes the game folder build/game/ and starts the game in it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
install_missing $LINUX_PACKAGES
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$HOSHI_JOBS"
cd build/game
exec ../bin/hoshifuru
