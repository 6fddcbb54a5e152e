#!/usr/bin/env bash
# Sourced by run.sh and test.sh: the Debian packages that building, testing and packaging need,
# and install_missing, which installs those that are missing (as root or with sudo). Each script
# then configures and builds by itself.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic
  libpng-dev zlib1g-dev libogg-dev libvorbis-dev libmpg123-dev libmp3lame-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick x11-utils evilwm
  desktop-file-utils appstream lintian librsvg2-bin dpkg-dev man-db groff-base
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

