#!/bin/bash
# deps-sources.sh [--versions] PACKAGE... : Debian's own sources of the libraries the Linux build
# links, at exactly the versions installed here, for the builds that cannot use Debian's binaries
# (Windows, the browser).
#
# Each PACKAGE is an installed binary package (libsdl2-dev) or SOURCE=VERSION. The source package
# and its version come from the installed package, so a cross build compiles the same code as the
# Linux one. Prints one unpacked source folder per argument, in argument order; with --versions it
# only prints "SOURCE VERSION" per argument and touches neither the network nor the cache (callers
# key their own caches by it).
#
# Sources are fetched through a private sources list under the cache, never the machine's own apt
# lists, and unpacked once into sources/SOURCE_VERSION/ of the cache (HOSHI_CACHE of tools/setup.sh).
set -euo pipefail

source "$(dirname "$0")/../tools/setup.sh"
sources=$HOSHI_CACHE/sources
mirror=${HOSHIFURU_DEBIAN_MIRROR:-http://deb.debian.org}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

die() { echo "deps-sources: $*" >&2; exit 1; }

# source_of ARG: prints "SOURCE VERSION" for an installed package or a SOURCE=VERSION argument.
source_of() {
  local arg=$1 line
  if [[ $arg == *=* ]]; then
    echo "${arg%%=*} ${arg#*=}"
    return
  fi
  line=$(dpkg-query -W -f='${db:Status-Status} ${source:Package} ${source:Version}\n' "$arg" 2>/dev/null) ||
    die "$arg is not installed; install it (the Linux build needs it too) or name SOURCE=VERSION"
  [[ $line == installed\ * ]] || die "$arg is not installed"
  echo "${line#installed }"
}

# The unpacked folder's name carries the version without its epoch, as Debian's file names do.
folder_of() { echo "$sources/$1_${2#*:}"; }

apt_options() {
  echo "-o Dir::Etc::SourceList=$sources/apt/sources.list -o Dir::Etc::SourceParts=/dev/null" \
    "-o Dir::State::Lists=$sources/apt/lists -o Dir::Cache=$sources/apt/cache" \
    "-o APT::Sandbox::User=root"
}

private_apt_update() {
  mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$sources/apt/sources.list" <<EOF
deb-src [signed-by=$keyring] $mirror/debian $codename main
deb-src [signed-by=$keyring] $mirror/debian $codename-updates main
deb-src [signed-by=$keyring] $mirror/debian-security $codename-security main
EOF
  # shellcheck disable=SC2046
  apt-get $(apt_options) -qq update >&2
}

# try_fetch SOURCE VERSION: downloads and unpacks one source package into its folder; fails
# quietly when the archive does not serve it.
try_fetch() {
  local name=$1 version=$2 dest download
  dest=$(folder_of "$name" "$version")
  [ -d "$dest" ] && return 0
  download=$(mktemp -d "$sources/.download.XXXXXX")
  # apt-get can fail on an optional file (mpg123's upstream signature is missing from the archive)
  # after the files that matter have arrived, so success is judged by the unpack below.
  # shellcheck disable=SC2046
  (cd "$download" && apt-get $(apt_options) -qq source --download-only "$name=$version" >/dev/null 2>&1) || true
  local dsc=$download/${name}_${version#*:}.dsc
  if [ -f "$dsc" ] && dpkg-source --no-check -x "$dsc" "$download/tree" >/dev/null 2>&1; then
    mv "$download/tree" "$dest"
  fi
  rm -rf "$download"
  [ -d "$dest" ]
}

# Versions of SOURCE the private lists know with the same upstream version as VERSION, newest first.
same_upstream() {
  local name=$1 upstream=${2%-*}
  # shellcheck disable=SC2046
  apt-cache $(apt_options) showsrc "$name" | sed -n 's/^Version: //p' | sort -u |
    while read -r v; do [ "${v%-*}" = "$upstream" ] && echo "$v"; done |
    sort -r -V
}

# fetch SOURCE VERSION: prints the folder of the exact version, or, when the archive no longer
# serves it (some mirrors keep no sources of security updates), of the newest version with the
# same upstream code, saying so. The substitution is remembered so later runs answer offline.
fetch() {
  local name=$1 version=$2 substitute=$sources/${1}_${2#*:}.substitute v
  if try_fetch "$name" "$version"; then folder_of "$name" "$version"; return; fi
  for v in $(same_upstream "$name" "$version"); do
    [ "$v" = "$version" ] && continue
    if try_fetch "$name" "$v"; then
      folder_of "$name" "$v" >"$substitute"
      warn_substitute "$name" "$version" "$substitute"
      cat "$substitute"
      return
    fi
  done
  die "no source of $name $version (or of its upstream version) can be fetched from $mirror"
}

warn_substitute() {
  echo "deps-sources: $1 $2 cannot be fetched; using $(basename "$(cat "$3")") (same upstream code)" >&2
}

only_versions=0
if [ "${1:-}" = --versions ]; then only_versions=1; shift; fi
[ $# -gt 0 ] || die "usage: deps-sources.sh [--versions] PACKAGE|SOURCE=VERSION..."

pairs=()
for arg in "$@"; do pairs+=("$(source_of "$arg")"); done
if [ $only_versions = 1 ]; then
  printf '%s\n' "${pairs[@]}"
  exit 0
fi

mkdir -p "$sources"
# Both cross builds may ask at once: one fetch at a time.
exec 9>"$sources/.lock"
flock 9
updated=0
for pair in "${pairs[@]}"; do
  read -r name version <<<"$pair"
  substitute=$sources/${name}_${version#*:}.substitute
  if [ -d "$(folder_of "$name" "$version")" ]; then
    folder_of "$name" "$version"
  elif [ -f "$substitute" ] && [ -d "$(cat "$substitute")" ]; then
    warn_substitute "$name" "$version" "$substitute"
    cat "$substitute"
  else
    install_missing dpkg-dev
    [ $updated = 1 ] || { private_apt_update; updated=1; }
    fetch "$name" "$version"
  fi
done
