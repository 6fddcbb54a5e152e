#!/usr/bin/env bash
# The browser edition's check: builds it (packaging/web/build.sh, warm after the first time),
# serves it on 127.0.0.1 and drives Debian's Chromium, headless, with puppeteer-core:
#   - every stored replay in tests/replays/ played through the page's test hook gives the trace
#     hash, last trace line and saved files stored beside it (as tests/replays/replays.sh plays
#     them on Linux);
#   - long bot sessions recorded on Linux (tests/replays/bot-sessions.sh) replay in the page to the
#     same traces and saved files;
#   - the test hook refuses a missing script, a redirect to another site and an endless script,
#     and the page says why;
#   - the canvas at the title, the top menu and in a run equals the headless runner's picture of
#     the same frame (packaging/web/check-scripts/);
#   - the page's audio runs after the first key, keys move the top menu, and a score is kept in
#     the browser's storage over closing the tab and opening the page again.
#
#   packaging/web/check.sh
#
# puppeteer-core comes from npm into the cache (HOSHI_CACHE of tools/setup.sh; no browser is
# downloaded: the system's Chromium is used). Prints the time each part took; exit status 1 when a
# check failed.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE=$ROOT/packaging/web
source "$ROOT/tools/setup.sh"
PUPPETEER=puppeteer-core@26.1.0
NODE_DIR=$HOSHI_CACHE/web-node-${PUPPETEER#*@}
started=$(date +%s)
since() { echo "$(( $(date +%s) - $1 )) s"; }

"$HERE/build.sh"
echo "check.sh: build $(since "$started")"
install_missing chromium nodejs python3

t0=$(date +%s)
if [ ! -d "$NODE_DIR/node_modules/puppeteer-core" ]; then
  install_missing npm
  mkdir -p "$NODE_DIR"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent --prefix "$NODE_DIR" "$PUPPETEER" >&2
fi
HEADLESS=$ROOT/build/bin/hoshifuru-headless
(cd "$ROOT" && nice -n 19 cmake --build --preset linux -j "$HOSHI_JOBS" --target hoshifuru-headless >/dev/null)

WORK=$(mktemp -d)
SERVER=
cleanup() {
  [ -z "$SERVER" ] || kill "$SERVER" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
SITE=$WORK/site
mkdir -p "$SITE/game" "$SITE/replay" "$SITE/scripts"
cp "$ROOT"/dist/web/* "$SITE/game/"

# The stored replays' game folder, as replays.sh makes it: the built pictures and sounds and the
# fixture course (its chunks repeated over the pool of 36).
REPLAY_GAME=$WORK/replay-game
mkdir -p "$REPLAY_GAME/Stage"
for name in Image BGM SE Image.DXA BGM.DXA SE.DXA; do
  [ -e "$ROOT/build/game/$name" ] && cp -rL "$ROOT/build/game/$name" "$REPLAY_GAME/"
done
chunks=("$ROOT"/tests/data/replay-course/Stage/Stage*.txt)
for ((n = 0; n < 36; ++n)); do
  cp "${chunks[n % ${#chunks[@]}]}" "$REPLAY_GAME/Stage/Stage$(printf %02d "$n").txt"
done
"$HERE/pack-data.sh" "$REPLAY_GAME" "$SITE/replay"
cp "$SITE/game/index.html" "$SITE/game/hoshifuru.js" "$SITE/game/hoshifuru.wasm" "$SITE/replay/"
# Each replay's Linux trace beside it, to show where a browser's run parts from it.
for script in "$ROOT"/tests/replays/*/input.script; do
  name=$(basename "$(dirname "$script")")
  cp "$script" "$SITE/scripts/$name.script"
  rm -rf "$WORK/linux-game" && cp -r "$REPLAY_GAME" "$WORK/linux-game"
  "$HEADLESS" --data "$WORK/linux-game" --script "$script" --seed "$(sed -n 's/^# seed //p' "$script")" \
    --frames "$(sed -n 's/^# frames //p' "$script")" --no-draw --trace "$WORK/linux-$name.trace" >/dev/null
done

# Long bot sessions that save many times, recorded on Linux on the shipped course, for the page to
# replay (tests/replays/bot-sessions.sh).
"$ROOT/tests/replays/bot-sessions.sh" record "$HEADLESS" "$ROOT/build/game" "$WORK/bot-sessions" >/dev/null
for kept in "$WORK"/bot-sessions/*/; do
  cp "$kept/input.script" "$SITE/scripts/bot-$(basename "$kept").script"
done

# The headless runner's pictures, each from a fresh copy of the game folder.
cp "$HERE"/check-scripts/*.script "$SITE/scripts/"
cp "$HERE/check-scripts/shots.txt" "$WORK/shots.txt"
while read -r name script frame seed; do
  rm -rf "$WORK/ref-game" && cp -r "$ROOT/build/game" "$WORK/ref-game"
  "$HEADLESS" --data "$WORK/ref-game" --script "$HERE/check-scripts/$script" --seed "$seed" \
    --frames $((frame + 1)) --shot "$frame:$WORK/ref-$name.png" >/dev/null
done < "$WORK/shots.txt"
echo "check.sh: set-up $(since "$t0")"

t0=$(date +%s)
python3 "$HERE/serve.py" "$SITE" 0 > "$WORK/server.out" &
SERVER=$!
until grep -q serving "$WORK/server.out" 2>/dev/null; do sleep 0.1; done
URL=$(sed -n 's/^serving //p' "$WORK/server.out")
status=0
NODE_PATH=$NODE_DIR/node_modules node "$HERE/check-page.js" "$URL" "$WORK" "$ROOT/tests/replays" || status=1
echo "check.sh: browser $(since "$t0"), all $(since "$started")"
exit $status
