#!/bin/bash
# packaging/windows/check.sh: builds the Windows zip (packaging/windows/build.sh) and proves it
# under wine, with a private wine prefix and a private virtual X server, in a scratch folder with a
# Japanese name:
#  - hoshifuru-headless.exe replays every stored replay of tests/replays/ to the stored outcome
#    (trace hash, last trace line, score files), as the Linux build must;
#  - its screenshots of the title, the top menu and a run, and the run's trace, are byte for byte
#    the Linux runner's, with the script and the outputs at Japanese paths;
#  - hoshifuru.exe opens its window with its title and the title picture, toggles full screen,
#    and ends with status 0 on Escape;
#  - the file seam's own test passes, and long bot sessions recorded on Linux replay to the same
#    traces and saved files;
#  - the transport's own test passes, and a Windows transport and a Linux one exchange reliable
#    and unreliable packets both ways on 127.0.0.1, once with each listening;
#  - three runs replayed in the window leave their scores, byte for byte the stored table, in the
#    roaming application data folder of a user with a Japanese name, or a run's in the game
#    folder's data folder when the player made one (portable mode); no save is left read-only;
#  - settings changed in three sessions in a row keep the last value each time;
#  - the frame pacing benchmark runs the Windows game and prints its figures.
# Wine has no sound card here: SDL's disk driver takes the mix. Prints what it checked; exits 1 on
# the first failure.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source tools/setup.sh
install_missing wine64 xvfb xauth xdotool imagemagick x11-utils unzip

started=$(date +%s)
zip=$(packaging/windows/build.sh)
echo "built $zip ($(stat -c %s "$zip") bytes) in $(($(date +%s) - started)) s"
# The Linux runner the pictures are compared with, and the Linux transport the Windows one talks to.
nice cmake --build --preset linux -j "$HOSHI_JOBS" --target hoshifuru-headless transport-test >/dev/null
linux_headless=$root/build/bin/hoshifuru-headless
linux_transport=$root/build/bin/transport-test

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  if [ -d "$work/wine" ]; then WINEPREFIX=$work/wine /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The game folder as a player unpacks it, into a folder with a Japanese name.
folder=$work/ゲーム/ホシフルヨル
mkdir -p "$(dirname "$folder")"
unzip -q "$zip" -d "$work/unpacked"
mv "$work/unpacked"/* "$folder"

display=:$((90 + RANDOM % 200))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A user with a Japanese name, so the application data folder's path is not ASCII.
user=ほしの
export DISPLAY=$display WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" USER=$user \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
wine=/usr/lib/wine/wine64
step=$(date +%s)
$wine wineboot -i >/dev/null 2>&1
appdata=$WINEPREFIX/drive_c/users/$user/AppData/Roaming
[ -d "$appdata" ] || fail "the wine prefix has no $appdata"
echo "wine prefix made in $(($(date +%s) - step)) s"

# Windows sees the Linux file system as drive Z:.
winpath() { local p=$1; echo "Z:${p//\//\\}"; }

# 1. The stored replays, through the Windows runner: arguments that are paths become Z: paths.
cat >"$work/headless" <<EOF
#!/bin/bash
args=()
for a in "\$@"; do
  case \$a in /*) a="Z:\${a//\\//\\\\}" ;; esac
  args+=("\$a")
done
exec $wine "$folder/hoshifuru-headless.exe" "\${args[@]}"
EOF
chmod +x "$work/headless"
step=$(date +%s)
tests/replays/replays.sh "$work/headless" "$folder" || fail "the stored replays differ under wine"
echo "stored replays: same outcomes as on Linux ($(($(date +%s) - step)) s)"

# The file seam's promises on Windows: a file saved again and again stays writable.
step=$(date +%s)
(cd "$work" && $wine "$root/build-windows/bin/files-seam-test.exe") || fail "the file seam's test failed under wine"
echo "file seam test under wine ($(($(date +%s) - step)) s)"

# The transport on Windows: its promises on the loopback, then the fixed exchange with the Linux
# build's transport, the Windows side listening once and connecting once.
step=$(date +%s)
(cd "$work" && $wine "$root/build-windows/bin/transport-test.exe") >"$work/transport" 2>&1 ||
  fail "the transport's test failed under wine: $(cat "$work/transport")"
windows_transport=$work/transport-test
printf '#!/bin/bash\nexec %s %q "$@"\n' "$wine" "$root/build-windows/bin/transport-test.exe" >"$windows_transport"
chmod +x "$windows_transport"
across() {  # across LISTENER CONNECTOR NAME: the exchange, and what each side said
  tests/platform/transport_across.sh "$1" "$2" >"$work/across" ||
    fail "a Windows and a Linux transport did not exchange their packets: $(cat "$work/across")"
  echo "  $3 listening:"
  grep -v '^  listening on port' "$work/across" | sed 's/^/  /'
}
across "$linux_transport" "$windows_transport" Linux
across "$windows_transport" "$linux_transport" Windows
echo "transport under wine: its own test ($(tail -1 "$work/transport")), and the exchange with Linux's both ways ($(($(date +%s) - step)) s)"

# Long bot sessions that save many times, recorded on Linux, replayed by the Windows runner: the
# same traces and the same saved files.
step=$(date +%s)
tests/replays/bot-sessions.sh record "$linux_headless" "$root/build/game" "$work/bot-sessions" >/dev/null ||
  fail "the bot sessions could not be recorded on Linux"
tests/replays/bot-sessions.sh replay "$work/headless" "$folder" "$work/bot-sessions" || fail "the bot sessions differ under wine"
echo "bot sessions: same traces and saved files as on Linux ($(($(date +%s) - step)) s)"

# 2. Screenshots of the title, the top menu and a run, and the run's trace, from the same script and
# seed. The script and the outputs have Japanese names, as a player's folders may.
step=$(date +%s)
cat >"$work/台本.script" <<'KEYS'
80 tap A
110 tap A
130 tap A
150 tap A
170 hold J 200
220 hold A 12
240 tap A
KEYS
shots() {  # shots OUT_DIR RUNNER...: the runner gets Z: paths through $work/headless's rewriting
  local out=$1
  shift
  mkdir -p "$out"
  "$@" --data "$folder" --frames 300 --seed 562 --script "$work/台本.script" --shot 70:"$out/title.png" \
    --shot 100:"$out/top-menu.png" --shot 290:"$out/run.png" --trace "$out/跡.txt" >/dev/null
}
SDL_AUDIODRIVER=dummy shots "$work/写真-linux" "$linux_headless"
shots "$work/写真-windows" "$work/headless"
for picture in title top-menu run; do
  cmp -s "$work/写真-linux/$picture.png" "$work/写真-windows/$picture.png" ||
    fail "the $picture picture differs from Linux's"
done
cmp -s "$work/写真-linux/跡.txt" "$work/写真-windows/跡.txt" || fail "the run's trace differs from Linux's"
echo "headless pictures of the title, the top menu and a run, and its trace, at Japanese paths: byte-identical to Linux's ($(($(date +%s) - step)) s)"

# 3. The window program: its window and title, the title picture, full screen, Escape.
step=$(date +%s)
# In Japanese, as the headless runner's title is: the game follows the system's language, and this
# wine prefix's is English.
(cd "$work" && exec $wine "$folder/hoshifuru.exe" --lang ja) &
game_pid=$!
wid=$(timeout 60 xdotool search --sync --name 'ホシフルヨル' | head -n 1) || fail "no window appeared"
title=$(xdotool getwindowname "$wid")
[ "$title" = "ホシフルヨル" ] || fail "the window's title is '$title'"
similar() {  # RMSE of the two pictures at 640x480, 0..1
  convert "$1" -resize '640x480!' "$work/scaled.png"
  { compare -metric RMSE "$work/scaled.png" "$2" null: 2>&1 || true; } | sed -E 's/.*\((.*)\)/\1/'
}
alike() { awk -v d="$1" 'BEGIN { exit !(d < 0.08) }'; }
# The title is up within three seconds on an idle machine; a busy one may take several times that.
for _ in $(seq 30); do
  sleep 1
  import -window "$wid" "$work/window-title.png"
  diff=$(similar "$work/window-title.png" "$work/写真-linux/title.png")
  alike "$diff" && break
done
alike "$diff" || fail "the window does not show the title after 30 s (RMSE $diff)"
geometry() { xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Keys are held for a few frames, so the game samples them, and sent to the focused window (wine
# takes no synthetic events).
press() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 2
}
windowed=$(geometry)
press alt+Return
[ "$(geometry)" = "1024x768" ] || fail "Alt+Enter did not go full screen ($(geometry))"
press alt+Return
[ "$(geometry)" = "$windowed" ] || fail "Alt+Enter did not come back to the window ($(geometry))"
press Escape
status=0
timeout 30 tail --pid "$game_pid" -f /dev/null || fail "Escape did not end the game"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"
echo "window: title '$title', the title picture (RMSE $diff), full screen and back, Escape ends it with 0 ($(($(date +%s) - step)) s)"

# 4. Runs replayed in the window (stored replays on their fixture course) leave their scores in the
# roaming application data folder, the same bytes as the stored outcome: three runs in a row keep
# three scores, and the table stays writable. The game starts in its own folder, as a double click
# in Explorer starts it: a writable game folder without a data folder is not portable mode.
step=$(date +%s)
replay=tests/replays/one-player
course=$work/course
cp -r "$folder" "$course"
rm -f "$course/Stage.DXA"
mkdir "$course/Stage"
chunks=(tests/data/replay-course/Stage/Stage*.txt)
for ((n = 0; n < 36; ++n)); do cp "${chunks[n % ${#chunks[@]}]}" "$course/Stage/Stage$(printf %02d "$n").txt"; done
name=$(ls "$replay/expected/data")
writable() { (( 0$(stat -c %a "$1") & 0200 )); }  # wine keeps the read-only attribute as the mode's write bits
replay_in_window() {  # replay_in_window REPLAY SCORE_FILE: the replay in the game started from $course
  local expected=$1/expected/data/$(basename "$2")
  (cd "$course" && exec $wine "$course/hoshifuru.exe" --replay "$(winpath "$root/$1/input.script")") &
  game_pid=$!
  # Paced at 60 frames a second: the three runs take more than a minute.
  for _ in $(seq 400); do cmp -s "$2" "$expected" && break; sleep 0.5; done
  [ -f "$2" ] || fail "no score at $2 after the replayed run"
  cmp -s "$2" "$expected" || fail "the score file $2 differs from the stored one: $(tr '\n' ' ' <"$2")"
  writable "$2" || fail "the score file $2 was left read-only"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
replay_in_window tests/replays/three-runs "$appdata/hoshifuru/$name"
[ ! -e "$course/data" ] || fail "the game made $course/data: saves beside the program"
echo "three replayed runs in a row: their three scores in the user $user's AppData/Roaming/hoshifuru, the stored bytes, writable ($(($(date +%s) - step)) s)"
# Portable mode: a data folder the player made beside the program takes the scores.
step=$(date +%s)
mkdir "$course/data"
replay_in_window "$replay" "$course/data/$name"
echo "portable mode: the score in the game folder's own data folder ($(($(date +%s) - step)) s)"

# Settings changed in three sessions: each lowers the music a step on the options screen and quits;
# the next start reads what the last one kept, and the file stays writable.
step=$(date +%s)
cat >"$work/music.script" <<'KEYS'
# seed 1
# lang ja
30 tap P
60 hold G 3
120 tap ESCAPE
150 tap ESCAPE
KEYS
settings=$appdata/hoshifuru/settings.ini
for music in 90 80 70; do
  (cd "$course" && timeout 120 $wine "$course/hoshifuru.exe" --replay "$(winpath "$work/music.script")") ||
    fail "the settings session ended with status $?"
  grep -qx "music = $music" "$settings" || fail "the music is not kept at $music: $(grep '^music' "$settings")"
  writable "$settings" || fail "the settings file was left read-only"
done
echo "settings changed in three sessions in a row: the last value kept each time, writable ($(($(date +%s) - step)) s)"

# 5. The pacing benchmark, briefly: the figures are the machine's, the check only needs them.
step=$(date +%s)
bench/frame_pacing.sh build-windows "" 5 >"$work/pacing" || fail "the pacing benchmark failed: $(cat "$work/pacing")"
for label in as_is one_core_spinning; do
  frames=$(sed -n "s/^${label}_frames //p" "$work/pacing")
  [ "${frames:-0}" -gt 0 ] || fail "the pacing benchmark printed no $label figures: $(cat "$work/pacing")"
done
sed 's/^/  /' "$work/pacing"
echo "pacing benchmark under wine: figures printed ($(($(date +%s) - step)) s)"
echo "all Windows checks passed in $(($(date +%s) - started)) s"
