#!/usr/bin/env bash
# The installed game: installs into a temporary prefix, validates the desktop entry and the
# AppStream metadata, checks the command lines, then plays one run with the installed headless
# runner from an empty folder with a temporary home. The score table must land in
# $XDG_DATA_HOME/hoshifuru/ and nothing may be written to the working folder or the prefix.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/hoshifuru bin/hoshifuru-headless bin/datapack bin/chunk-check \
         share/games/hoshifuru/Image.DXA share/games/hoshifuru/Image-en.DXA share/games/hoshifuru/Stage.DXA \
         share/applications/org.hoshifuru.Hoshifuru.desktop share/metainfo/org.hoshifuru.Hoshifuru.metainfo.xml \
         share/icons/hicolor/scalable/apps/hoshifuru.svg share/icons/hicolor/48x48/apps/hoshifuru.png \
         share/man/man6/hoshifuru.6.gz share/man/man1/hoshifuru-headless.1.gz share/man/man1/datapack.1.gz \
         share/man/man1/chunk-check.1.gz share/doc/hoshifuru/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$prefix/share/games/hoshifuru" -name '*.png' -o -name data)" ] || fail "loose data or saves installed"
desktop-file-validate "$prefix/share/applications/org.hoshifuru.Hoshifuru.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.hoshifuru.Hoshifuru.metainfo.xml" || fail "metainfo"
for page in "$prefix"/share/man/man*/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
# The page names the data folder of this prefix, not the one the build was configured with.
zcat "$prefix/share/man/man6/hoshifuru.6.gz" | grep -qxF ".I $prefix/share/games/hoshifuru" ||
  fail "hoshifuru(6) names another data folder: $(zcat "$prefix/share/man/man6/hoshifuru.6.gz" | grep share/games)"

# Every program answers --help and --version; a wrong option is status 2 with the usage.
for program in games/hoshifuru bin/hoshifuru-headless bin/datapack bin/chunk-check; do
  "$prefix/$program" --help | grep -q "usage:" || fail "$program --help"
  "$prefix/$program" --version | grep -q " 1\." || fail "$program --version"
done
status=0; env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/games/hoshifuru" --no-such-option 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q "usage:" "$work/err" || fail "unknown option: status $status"

mkdir -p "$work/empty" "$work/home"
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
# No display: one line naming what is missing, status 1, at once.
start=$(date +%s%N); status=0
(cd "$work/empty" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$prefix/games/hoshifuru") 2>"$work/err" || status=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
cat "$work/err"
[ "$status" = 1 ] || fail "without a display: status $status"
[ "$(wc -l < "$work/err")" = 1 ] && grep -q "no X or Wayland display" "$work/err" || fail "without a display: $(cat "$work/err")"
[ "$elapsed" -lt 1000 ] || fail "without a display it took $elapsed ms"
echo "without a display: status 1 in $elapsed ms"

chmod -R a-w "$prefix"
find "$prefix" -printf '%p %s %T@\n' | sort > "$work/prefix.before"
# One player runs right until the course leaves him behind (as the main game's own test does).
{
  echo "10 tap A"; echo "20 tap A"; echo "30 tap A"; echo "40 hold J 700"; echo "740 down G"
  for ((f = 300; f < 700; f += 90)); do echo "$f hold A 12"; done
} > "$work/script"
(cd "$work/empty" && "$prefix/bin/hoshifuru-headless" --frames 2000 --seed 11 --script "$work/script" --no-draw) \
  || fail "installed runner failed"
[ -s "$XDG_DATA_HOME/hoshifuru/HitoriScore.kmr" ] || fail "no score table in \$XDG_DATA_HOME/hoshifuru: $(ls -R "$work/home")"
[ -z "$(ls -A "$work/empty")" ] || fail "written to the working folder: $(ls -A "$work/empty")"
find "$prefix" -printf '%p %s %T@\n' | sort | cmp - "$work/prefix.before" || fail "the prefix changed"
echo "install test passed: $(tr '\n' ' ' < "$XDG_DATA_HOME/hoshifuru/HitoriScore.kmr")"
