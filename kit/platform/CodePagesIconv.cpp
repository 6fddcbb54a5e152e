/*
 * Converts through iconv. IconvName turns a code page number into an iconv encoding name, and one
 * process-wide Converters opens a converter for each (to, from) pair on first use, keeps it until
 * exit and runs every later conversion on it. A code page without a name makes Convert return
 * false before anything is opened.
 */
#include "kit/platform/CodePages.h"

#include <iconv.h>

#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

const char* IconvName(uint32_t codePage) {
    switch (codePage) {
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        case 1200: return "UTF-16LE";
        case 1201: return "UTF-16BE";
        case 32766: return "UTF-32LE";
        case 32767: return "UTF-32BE";
        case 65001: return "UTF-8";
        default: return nullptr;
    }
}

// Opening a converter loads a module; keep one per direction and code page for the process.
class Converters {
public:
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
        for (auto& [names, cd] : Open) iconv_close(cd);
    }

    bool Convert(const char* to, const char* from, const std::string& in, std::string& out) {
        if (!to || !from) return false;
        // The lock covers the whole conversion and not just the map, because a cached converter
        // carries shift state and cannot serve two threads at once.
        std::lock_guard<std::mutex> lock(Mutex);
        auto key = std::make_pair(std::string(to), std::string(from));
        auto it = Open.find(key);
        if (it == Open.end()) {
            iconv_t cd = iconv_open(to, from);
            if (cd == reinterpret_cast<iconv_t>(-1)) return false;
            it = Open.emplace(key, cd).first;
        }
        iconv_t cd = it->second;
        // Resets any shift state that an earlier conversion left on this reused converter.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte covers the widest case here: 3 bytes of UTF-8 become at
        // most 12 of UTF-32. Running out of room makes iconv fail, so Convert returns false.
        out.assign(in.size() * 4 + 8, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
        if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
        // Trims the buffer to what was written: with 3 bytes in, the buffer holds 20, and 14 left
        // over leaves 6.
        out.resize(out.size() - dstLeft);
        return true;
    }

private:
    std::mutex Mutex;
    std::map<std::pair<std::string, std::string>, iconv_t> Open;
};

Converters& SharedConverters() {
    static Converters converters;
    return converters;
}

}  // namespace

bool ConvertToUtf8(const std::string& encoded, uint32_t codePage, std::string& utf8) {
    return SharedConverters().Convert("UTF-8", IconvName(codePage), encoded, utf8);
}

bool ConvertFromUtf8(const std::string& utf8, uint32_t codePage, std::string& encoded) {
    return SharedConverters().Convert(IconvName(codePage), "UTF-8", utf8, encoded);
}

}  // namespace platform
