#!/usr/bin/env bash
# Makes the Debian package from a finished build and checks it with lintian: no errors allowed.
# A long check (lintian alone takes a while), kept out of ./test.sh.
# The package's maintainer is the packager, as Debian's tools take it: "$DEBFULLNAME <$DEBEMAIL>"
# (DEBEMAIL may also be "Name <address>" alone); without them the placeholder
# "The Hoshifuru Yoru developers <packager@hoshifuru.invalid>", an address no mail reaches.
# Usage: [DEBFULLNAME=NAME DEBEMAIL=ADDRESS] packaging/check-deb.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"
dpkg-deb --field "$deb" Maintainer Depends
# Root may run lintian only when told so; the package is only read.
lintian --allow-root --tag-display-limit 0 "$deb" | tee "$out/lintian.txt"
if grep -q '^E:' "$out/lintian.txt"; then
  echo "FAIL: lintian reports errors"
  exit 1
fi
echo "lintian: no errors ($(grep -c '^W:' "$out/lintian.txt" || true) warnings)"
