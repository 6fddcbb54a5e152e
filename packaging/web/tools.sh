#!/bin/sh
# Installs the Debian packages the browser edition is built and checked with, when missing.
set -eu
missing=
for p in emscripten nodejs chromium python3 ccache cmake pkg-config make fonts-ipafont-gothic python3-fonttools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
echo "tools.sh: installing$missing" >&2
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >&2
