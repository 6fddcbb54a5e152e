# Sourced by every script that builds, checks or packages the game, in bash or sh alike (the
# browser's scripts run under /bin/sh). What they share:
#   install_missing PACKAGE...  installs those of the Debian packages that are missing: as root, or
#                               through sudo; without either it stops and names them
#   HOSHI_JOBS                  how many jobs a build or a test run starts: the machine's processors
#   HOSHI_CACHE                 the cache outside the checkout (libraries built for other editions,
#                               their sources, npm packages): $HOSHIFURU_CACHE, else
#                               $XDG_CACHE_HOME/hoshifuru, else ~/.cache/hoshifuru
#   LINUX_PACKAGES              what the Linux build, its tests and its package need; every edition's
#                               data set is made by that build, so every edition's script installs them
# shellcheck shell=sh disable=SC2034,SC3043  # the variables are for the script; dash has local too

LINUX_PACKAGES="cmake make g++ pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic
  libpng-dev zlib1g-dev libogg-dev libvorbis-dev libmpg123-dev libmp3lame-dev libenet-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool imagemagick x11-utils evilwm
  desktop-file-utils appstream lintian librsvg2-bin dpkg-dev man-db groff-base"

HOSHI_JOBS=$(nproc)
HOSHI_CACHE=${HOSHIFURU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hoshifuru}

install_missing() {
  local missing="" package sudo=""
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "missing Debian packages:$missing; install them as root (apt-get install$missing)" >&2
      exit 1
    fi
    sudo=sudo
  fi
  echo "installing$missing" >&2
  # A failed update (no network) may still leave lists good enough for the install.
  $sudo apt-get update -qq >&2 || true
  # shellcheck disable=SC2086  # one word a package
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}
