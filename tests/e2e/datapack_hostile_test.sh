#!/usr/bin/env bash
# datapack on a hostile folder: it never writes through a link it finds, never blocks on a FIFO,
# refuses what it cannot store readably and mixed-up options, and reports mismatches instead of
# aborting.
# Usage: datapack_hostile_test.sh DATAPACK
set -uo pipefail
datapack=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"

mkdir -p Folder/sub outside
printf 'inside a\n' > Folder/a.txt
printf 'inside b\n' > Folder/sub/b.txt
"$datapack" pack Folder --fallback-key >/dev/null || fail "cannot pack"

# extract: links already in DIR, to a file and to a folder outside it, and a FIFO in a file's place.
printf 'precious\n' > outside/a.txt
mkdir -p Out
ln -s ../outside/a.txt Out/a.txt
ln -s ../outside Out/sub
timeout 10 "$datapack" extract Folder.DXA Out --fallback-key 2>/dev/null
status=$?
[ "$status" = 1 ] || fail "extract through links ended with status $status, not 1"
[ "$(cat outside/a.txt)" = precious ] || fail "extract wrote through a link to a file"
[ ! -e outside/b.txt ] || fail "extract wrote through a link to a folder"
mkdir -p Fifo && mkfifo Fifo/a.txt
timeout 10 "$datapack" extract Folder.DXA Fifo --fallback-key 2>/dev/null
status=$?
[ "$status" = 1 ] || fail "extract onto a FIFO ended with status $status"
[ "$(cat Fifo/sub/b.txt)" = "inside b" ] || fail "the other files were not extracted"

# pack: a link in the place of the temporary file is replaced, not written through.
ln -s outside/a.txt Folder.DXA.part
"$datapack" pack Folder --fallback-key >/dev/null || fail "pack with a .part link failed"
[ "$(cat outside/a.txt)" = precious ] || fail "pack wrote through the .part link"
[ ! -e Folder.DXA.part ] || fail "the temporary file was left"
"$datapack" verify Folder.DXA Folder --fallback-key >/dev/null || fail "the archive does not verify"

# verify: an entry whose type differs in the folder is a mismatch, not an abort.
rm Folder/a.txt && mkdir Folder/a.txt
"$datapack" verify Folder.DXA Folder --fallback-key >/dev/null 2>errors
status=$?
[ "$status" = 1 ] || fail "verify against a folder of the entry's name ended with status $status"
grep -q "only in the archive: a.txt" errors || fail "verify did not name a.txt: $(cat errors)"

# pack: a name the code page maps onto a separator byte is refused, not stored unreadable.
mkdir -p Yen && printf 'x' > 'Yen/円¥.txt'
"$datapack" pack Yen --code-page 932 >/dev/null 2>errors
status=$?
[ "$status" = 1 ] || fail "packing 円¥.txt in 932 ended with status $status"
grep -q "not representable in code page 932" errors || fail "no reason given: $(cat errors)"
[ ! -e Yen.DXA ] || fail "an archive was written"
"$datapack" pack Yen --code-page 65001 >/dev/null || fail "the name is refused in UTF-8 too"

# Two keys at once are a usage error.
for verb in "pack Folder" "list Folder.DXA"; do
  "$datapack" $verb --key abc --fallback-key >/dev/null 2>&1
  status=$?
  [ "$status" = 2 ] || fail "$verb with --key and --fallback-key ended with status $status"
done
echo "datapack refused every hostile case"
