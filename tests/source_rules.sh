#!/usr/bin/env bash
# Rules of the source tree that the compiler does not enforce by itself. Prints each breach as
# "RULE: FILE:LINE: TEXT" (a shared name as "same-name: FILE FILE...") and exits 1 when there is any.
#   relative-include   no #include "../..." anywhere: every include names its path from the root
#   sdl-above-kit      no SDL header in the folders above the kit
#   kit-insides        above the kit, only the kit's public headers, its files library and the
#                      platform seam's headers are included
#   platform-calls     no system (POSIX, Linux, X11, Windows, browser) header or call outside the
#                      platform seam's folder; tests and benchmarks, which run on Linux only, may
#                      use them
#   game-in-kit        the kit knows nothing of the game: nothing under kit/ includes the data
#                      manifest, the tools or a folder above the kit
#   public-in-kit      the kit's own folders do not include its public headers (kit/Kit*.h), which
#                      sit above them; only a source file that defines such a header's calls (the
#                      browser's main loop) includes it, as its first include
#   same-name          no two source files share a name, so that a quoted include, a stack trace or
#                      a build log names one file; a program's main.cpp is its folder's alone
# Usage: source_rules.sh ROOT
set -uo pipefail
root=$1
cd "$root" || exit 2
above_kit=(app session game scenes frame input save)
found=$(mktemp)
trap 'rm -f "$found"' EXIT

breach() {  # breach RULE: grep's FILE:LINE:TEXT lines under the rule's name
  sed "s/^/$1: /" >> "$found"
}

sources() {  # sources FOLDER...: the C++ files below the folders that exist
  local folders=() f
  for f in "$@"; do [ -d "$f" ] && folders+=("$f"); done
  [ ${#folders[@]} -gt 0 ] && find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.in' \) | sort
}

mapfile -t all < <(sources app session game scenes frame input save kit manifest tools tests bench)
mapfile -t above < <(sources "${above_kit[@]}")
mapfile -t outside_platform < <(sources app session game scenes frame input save kit manifest tools | grep -v '^kit/platform/')
mapfile -t kit < <(sources kit)

[ ${#all[@]} -gt 0 ] && grep -nE '^\s*#\s*include\s*"\.\./' "${all[@]}" | breach relative-include
if [ ${#above[@]} -gt 0 ]; then
  grep -nE '^\s*#\s*include\s*[<"](SDL2/)?SDL[_.A-Za-z0-9]*\.h[>"]' "${above[@]}" | breach sdl-above-kit
  grep -nE '^\s*#\s*include\s*"kit/' "${above[@]}" |
    grep -vE '#\s*include\s*"kit/(Kit\.h|KitDesktop\.h|KitHeadless\.h|KitBrowser\.h|files/[^"/]+\.h|platform/[^"/]+\.h)"' |
    breach kit-insides
fi
if [ ${#outside_platform[@]} -gt 0 ]; then
  system_headers='unistd|fcntl|dirent|dlfcn|iconv|pwd|grp|poll|termios|spawn|langinfo|sched|pthread|sys/(stat|mman|wait|prctl|resource|syscall|inotify|socket|time|ioctl|file|select|uio)|X11/[A-Za-z_]+|windows|winbase|shlobj|io|direct|emscripten(/[a-z_]+)?'
  grep -nE "^\s*#\s*include\s*<($system_headers)\.h>" "${outside_platform[@]}" | breach platform-calls
  # Calls the C library declares in standard headers too.
  grep -nE '\b(fileno|fdopen|fseeko|ftello|popen|setenv|unsetenv|realpath|mkstemp|getpid|sigaction|flock|_wfopen)\s*\(' "${outside_platform[@]}" |
    grep -vE '^\S+:[0-9]+:\s*//' | breach platform-calls
fi
if [ ${#kit[@]} -gt 0 ]; then
  above_kit_pattern=$(IFS='|'; echo "${above_kit[*]}")
  grep -nE "^\s*#\s*include\s*\"(manifest|tools|$above_kit_pattern)/" "${kit[@]}" | breach game-in-kit
  awk '/^[ \t]*#[ \t]*include/ { includes[FILENAME]++ }
       FILENAME ~ /^kit\/[^\/]+\// && /^[ \t]*#[ \t]*include[ \t]*"kit\/Kit[A-Za-z]*\.h"/ &&
       !(FILENAME ~ /\.cpp$/ && includes[FILENAME] == 1) { print FILENAME ":" FNR ":" $0 }' "${kit[@]}" |
    breach public-in-kit
fi
[ ${#all[@]} -gt 0 ] && printf '%s\n' "${all[@]}" | grep -v '/main\.cpp$' |
  awk -F/ '{ paths[$NF] = paths[$NF] " " $0; count[$NF]++ }
           END { for (name in count) if (count[name] > 1) print substr(paths[name], 2) }' | sort | breach same-name
cat "$found"
[ ! -s "$found" ]
