// The page's half of sharing the browser's storage between tabs; the other half, which stores each
// replaced file and hears what other tabs stored, is the page's runtime (packaging/web). It asks,
// through the three functions below, how many replaces of a file are waiting as it stores the
// file, says when they are stored, and has them redone over another tab's file.
#include "kit/platform/SharedStorage.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The replaces of each file not yet in the storage, oldest first.
std::map<std::string, std::vector<std::function<void()>>>& Waiting() {
    static std::map<std::string, std::vector<std::function<void()>>> waiting;
    return waiting;
}

}  // namespace

void RedoUntilStored(const std::string& path, std::function<void()> redo) {
    // The test hook's saves, and a bare page's, stay in the page's memory: nothing will store them.
    const bool stored = EM_ASM_INT({ return Module.storesFile && Module.storesFile(UTF8ToString($0)) ? 1 : 0; },
                                   path.c_str()) != 0;
    if (stored) Waiting()[path].push_back(std::move(redo));
}

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE int hoshi_storage_waiting(const char* path) {
    const auto found = platform::Waiting().find(path);
    return found == platform::Waiting().end() ? 0 : static_cast<int>(found->second.size());
}

// The first `count` replaces of `path` are in the storage.
EMSCRIPTEN_KEEPALIVE void hoshi_storage_stored(const char* path, int count) {
    auto& waiting = platform::Waiting();
    const auto found = waiting.find(path);
    if (found == waiting.end()) return;
    auto& redos = found->second;
    redos.erase(redos.begin(), redos.begin() + std::min<size_t>(static_cast<size_t>(count), redos.size()));
    if (redos.empty()) waiting.erase(found);
}

// Another tab's file is now at `path`: every replace of it not yet stored is made again over it.
EMSCRIPTEN_KEEPALIVE void hoshi_storage_redo(const char* path) {
    auto& waiting = platform::Waiting();
    const auto found = waiting.find(path);
    if (found == waiting.end()) return;
    const std::vector<std::function<void()>> redos = std::move(found->second);
    waiting.erase(found);
    for (const auto& redo : redos) redo();
}

}  // extern "C"
