#!/bin/bash
# packaging/windows/enet.sh: ENet, the network library, built for 64-bit Windows as a static library
# in a prefix of its own beside the libraries of deps.sh, with a key of its own (its source, the
# compiler, this script): building or changing it never rebuilds those. Prints the prefix.
#
# The source is Debian's of the version the Linux build links (packaging/deps-sources.sh) when the
# archive serves it. Debian's mirror no longer serves bookworm's ENet tarballs (only the .dsc of
# 1.3.17+ds-2), so then it is the upstream tarball trixie ships (1.3.18+ds), fetched by the SHA-256
# that trixie's signed index gives it and refused on any other. ENet keeps one wire protocol through
# 1.3.x, and check.sh proves it: a Windows transport and a Linux one talk to each other. Which source
# was taken is remembered by the sources' cache, so later runs need no network.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
packaging=$(dirname "$here")
source "$packaging/../tools/setup.sh"
cache=$HOSHI_CACHE
sources=$cache/sources
mirror=${HOSHIFURU_DEBIAN_MIRROR:-http://deb.debian.org}
host=x86_64-w64-mingw32
cc=$host-gcc-posix
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
# Where the source comes from when bookworm's cannot be had. A newer upstream version there is not
# taken by itself: it has to be proven against the Linux build's first.
fallback_release=trixie
fallback_upstream=1.3.18+ds

log() { echo "enet.sh: $*" >&2; }
die() { log "$*"; exit 1; }

install_missing libenet-dev g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev

pair=$("$packaging/deps-sources.sh" --versions libenet-dev)
name=${pair%% *}
# The fallback's tarball, kept in the sources' cache beside the SHA-256 it was fetched by.
tarball_record=$sources/${name}_$fallback_upstream.orig.sha256

# fetch_fallback: the upstream tarball of the fallback release's ENet into the sources' cache. apt
# checks the release's index against Debian's archive keyring; the tarball must have the SHA-256
# the index gives it.
fetch_fallback() {
  local apt=$sources/apt-$fallback_release line uri file size hash download
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  echo "deb-src [signed-by=$keyring] $mirror/debian $fallback_release main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update >&2 || die "cannot read $fallback_release's signed index from $mirror"
  line=$(apt-get "${options[@]}" -qq source --print-uris "$name" 2>/dev/null |
    grep -F " ${name}_$fallback_upstream.orig.tar.") ||
    die "$fallback_release's index names no upstream tarball of $name $fallback_upstream"
  read -r uri file size hash <<<"$line"
  # Without a hash apt's download would take whatever comes.
  [[ $hash =~ ^SHA256:[0-9a-f]{64}$ ]] || die "$fallback_release's index gives $file no SHA-256 (it says '$hash')"
  download=$(mktemp -d "$sources/.download.XXXXXX")
  if ! /usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file "${uri//\'/}" "$download/$file" "$hash" >&2; then
    rm -rf "$download"
    die "$file was not fetched, or was refused: it must have the SHA-256 $fallback_release's index gives it (${hash#SHA256:}, $size bytes)"
  fi
  mv "$download/$file" "$sources/$file"
  rm -rf "$download"
  echo "${hash#SHA256:}  $file" >"$tarball_record"
  log "$file from $fallback_release, SHA-256 ${hash#SHA256:} as its signed index says"
}

# The source: the fallback's tarball once it was taken, else Debian's source of the Linux build's
# version, else the fallback fetched now. Sets source_id (what the key and the prefix name) and
# either tree or tarball.
tree="" tarball=""
if [ ! -f "$tarball_record" ]; then
  if tree=$("$packaging/deps-sources.sh" libenet-dev); then
    source_id=$(basename "$tree")
  else
    log "taking $fallback_release's upstream tarball of ENet $fallback_upstream instead"
    mkdir -p "$sources"
    exec 8>"$sources/.lock"
    flock 8
    [ -f "$tarball_record" ] || fetch_fallback
    exec 8>&-
  fi
fi
if [ -z "$tree" ]; then
  read -r sha file <"$tarball_record"
  tarball=$sources/$file
  source_id="$file $sha"
fi

key=$({ echo "$source_id"; cat "$0"; $cc --version | head -1; } | sha256sum | cut -c1-12)
prefix=$cache/windows-enet-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
exec 9>"$cache/windows-enet-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work=$cache/windows-enet-$key.build
rm -rf "$prefix" "$work"
mkdir -p "$prefix/lib" "$prefix/include" "$prefix/licences" "$work"
run() { nice -n 19 "$@" >>"$work/log" 2>&1 || { log "failed: $* (see $work/log)"; tail -30 "$work/log" >&2; exit 1; }; }

if [ -n "$tarball" ]; then
  # Checked again: the cache may have been damaged since the tarball was fetched.
  (cd "$sources" && sha256sum --quiet -c "$tarball_record") >&2 || die "$tarball is not the tarball that was fetched"
  tar -xf "$tarball" -C "$work"
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
fi
# win32.c is ENet's Windows back end; unix.c, its other one, is left out. ENet asks for Windows'
# sockets (ws2_32) and its millisecond clock (winmm), which the programs link (cmake/editions/).
for file in callbacks compress host list packet peer protocol win32; do
  run "$cc" -O2 -I"$tree/include" -c "$tree/$file.c" -o "$work/$file.o"
done
run "$host-ar" rcs "$prefix/lib/libenet.a" "$work"/*.o
cp -R "$tree/include/enet" "$prefix/include/"
cp "$tree/LICENSE" "$prefix/licences/ENet.txt"
echo "$source_id" >"$prefix/SOURCE"
rm -rf "$work"
touch "$prefix/.complete"
log "ENet built from $source_id"
echo "$prefix"
