#!/usr/bin/env bash
# source_rules.sh holds on the tree, and reports each rule's breach in a small tree that breaks
# every rule once (and keeps quiet about what is allowed).
set -euo pipefail
rules=$(cd "$(dirname "$0")" && pwd)/source_rules.sh
root=$1
"$rules" "$root"

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture"/{game,save,kit/platform,kit/audio,tools/x}
cat > "$fixture/game/Bad.cpp" <<'CPP'
#include "../kit/Kit.h"
#include <SDL2/SDL_video.h>
#include "kit/audio/Mixer.h"
#include "kit/Kit.h"
#include "kit/files/Archive.h"
#include "kit/platform/Files.h"
#include <sys/types.h>
CPP
cat > "$fixture/save/Bad.cpp" <<'CPP'
#include <unistd.h>
int Pid() { return getpid(); }
CPP
cat > "$fixture/kit/platform/FilesPosix.cpp" <<'CPP'
#include <unistd.h>
#include <sys/stat.h>
CPP
cat > "$fixture/tools/x/Bad.cpp" <<'CPP'
#include <dlfcn.h>
CPP
if "$rules" "$fixture" > "$fixture/out"; then
  echo "source_rules.sh passed a tree that breaks every rule"
  exit 1
fi
expected='relative-include: game/Bad.cpp:1:#include "../kit/Kit.h"
sdl-above-kit: game/Bad.cpp:2:#include <SDL2/SDL_video.h>
kit-insides: game/Bad.cpp:3:#include "kit/audio/Mixer.h"
platform-calls: save/Bad.cpp:1:#include <unistd.h>
platform-calls: tools/x/Bad.cpp:1:#include <dlfcn.h>
platform-calls: save/Bad.cpp:2:int Pid() { return getpid(); }'
if ! diff <(echo "$expected" | sort) <(sort "$fixture/out"); then
  echo "source_rules.sh reported other breaches than the fixture holds (above: expected <, reported >)"
  exit 1
fi
echo "every rule holds, and each breach of the fixture is reported"
