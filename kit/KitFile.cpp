// The file operations of the kit: text files opened through the file layer, integers scanned, and
// where the game's own saved files live.
#include <climits>
#include <map>
#include <memory>

#include "kit/Kit.h"
#include "kit/KitDesktop.h"
#include "kit/files/SaveFolder.h"
#include "kit/files/DataStream.h"
#include "kit/base/LoadLog.h"

namespace {

struct OpenFile {
    std::unique_ptr<kit::DataStream> Stream;
    unsigned char Buffer[4096];
    size_t Filled = 0;
    size_t Next = 0;

    // The next byte without consuming it; -1 at the end.
    int Peek() {
        if (Next == Filled) {
            Filled = Stream->Read(Buffer, sizeof Buffer);
            Next = 0;
            if (Filled == 0) return -1;
        }
        return Buffer[Next];
    }
    void Skip() { ++Next; }
};

std::map<int, std::unique_ptr<OpenFile>> Files;
int NextHandle = 1;

// The white space of "%d": vertical tab and form feed separate numbers as well.
bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int KitSetArchiveKey(const char* key) {
    kit::SetArchiveKey(key);
    return 0;
}

int KitFileOpen(const char* path, int) {
    if (!path) return 0;
    auto stream = kit::OpenDataFile(path);
    kit::RecordLoad(path, stream != nullptr);
    if (!stream) return 0;
    auto file = std::make_unique<OpenFile>();
    file->Stream = std::move(stream);
    const int handle = NextHandle++;
    if (NextHandle <= 0) NextHandle = 1;
    Files[handle] = std::move(file);
    return handle;
}

int KitFileScan(int handle, const char*, int* out) {
    auto it = Files.find(handle);
    if (it == Files.end() || !out) return -1;
    OpenFile& f = *it->second;
    while (IsBlank(f.Peek())) f.Skip();
    const bool negative = f.Peek() == '-';
    if (negative || f.Peek() == '+') f.Skip();
    if (!IsDigit(f.Peek())) return -1;
    // Saturate rather than overflow on absurdly long digit strings.
    long long value = 0;
    while (IsDigit(f.Peek())) {
        if (value <= INT_MAX) value = value * 10 + (f.Peek() - '0');
        f.Skip();
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *out = static_cast<int>(value);
    return 1;
}

int KitFileClose(int handle) {
    if (handle == 0) return 0;
    return Files.erase(handle) ? 0 : -1;
}

void KitSetSaveFolder(const char* name, const char* folder) {
    kit::SetSaveFolder(name ? name : "", folder ? folder : "");
}

std::string KitSavePath(const char* path) { return kit::SavePath(path ? path : ""); }
