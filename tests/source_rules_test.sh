#!/usr/bin/env bash
# source_rules.sh holds on the tree, and reports each rule's breach in a small tree that breaks
# every rule once (and keeps quiet about what is allowed).
set -euo pipefail
rules=$(cd "$(dirname "$0")" && pwd)/source_rules.sh
root=$1
"$rules" "$root"

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture"/{game,save,kit/platform,kit/audio,kit/driver,tools/x,tools/y}
cat > "$fixture/game/Scene.cpp" <<'CPP'
#include "../kit/Kit.h"
#include <SDL2/SDL_video.h>
#include "kit/audio/Mixer.h"
#include "kit/Kit.h"
#include "kit/files/Archive.h"
#include "kit/platform/Files.h"
#include <sys/types.h>
CPP
cat > "$fixture/save/Table.cpp" <<'CPP'
#include <unistd.h>
int Pid() { return getpid(); }
CPP
cat > "$fixture/kit/platform/FilesPosix.cpp" <<'CPP'
#include <unistd.h>
#include <sys/stat.h>
CPP
cat > "$fixture/tools/x/main.cpp" <<'CPP'
#include <dlfcn.h>
CPP
cat > "$fixture/kit/audio/Volume.cpp" <<'CPP'
#include "kit/audio/Volume.h"
#include "kit/KitDesktop.h"
#include "manifest/DataManifest.h"
#include "game/Map.h"
CPP
cat > "$fixture/kit/driver/MainLoop.cpp" <<'CPP'
#include "kit/KitBrowser.h"
CPP
# Two programs each have their main.cpp; two headers of one name are a breach.
touch "$fixture/tools/y/main.cpp" "$fixture/kit/platform/Workers.h" "$fixture/tools/y/Workers.h"
if "$rules" "$fixture" > "$fixture/out"; then
  echo "source_rules.sh passed a tree that breaks every rule"
  exit 1
fi
expected='relative-include: game/Scene.cpp:1:#include "../kit/Kit.h"
sdl-above-kit: game/Scene.cpp:2:#include <SDL2/SDL_video.h>
kit-insides: game/Scene.cpp:3:#include "kit/audio/Mixer.h"
platform-calls: save/Table.cpp:1:#include <unistd.h>
platform-calls: tools/x/main.cpp:1:#include <dlfcn.h>
platform-calls: save/Table.cpp:2:int Pid() { return getpid(); }
game-in-kit: kit/audio/Volume.cpp:3:#include "manifest/DataManifest.h"
game-in-kit: kit/audio/Volume.cpp:4:#include "game/Map.h"
public-in-kit: kit/audio/Volume.cpp:2:#include "kit/KitDesktop.h"
same-name: kit/platform/Workers.h tools/y/Workers.h'
if ! diff <(echo "$expected" | sort) <(sort "$fixture/out"); then
  echo "source_rules.sh reported other breaches than the fixture holds (above: expected <, reported >)"
  exit 1
fi
echo "every rule holds, and each breach of the fixture is reported"
