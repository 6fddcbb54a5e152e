/*
 * Interprets names stored in an archive's code page. KnownCodePage narrows the archive's raw field
 * to the understood code pages. FromUtf8 and ToUtf8 hand conversion to the platform layer, except
 * for 65001, whose bytes pass through unchanged. AsciiUpperCase uses CodeUnitSize, IsLeadByte and
 * IsBigEndian so that only true ASCII letters change.
 */
#include "kit/files/CodePage.h"

#include "kit/platform/CodePages.h"

namespace kit {

namespace {

// A byte in these ranges starts a two-byte character, and its second byte may fall in 'a'..'z'
// without being a letter; every other code page has no lead bytes here.
bool IsLeadByte(uint32_t codePage, uint8_t b) {
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (codePage == 936 || codePage == 949 || codePage == 950) return b >= 0x81 && b <= 0xFE;
    return false;
}

bool IsBigEndian(uint32_t codePage) { return codePage == 1201 || codePage == 32767; }

}  // namespace

uint32_t KnownCodePage(uint64_t raw) {
    switch (raw) {
        case 932: case 936: case 949: case 950: case 1200: case 1201: case 32766: case 32767:
        case 65001:
            return static_cast<uint32_t>(raw);
        default:
            // Any other value, 0 included, falls back to 932.
            return 932;
    }
}

bool FromUtf8(const std::string& utf8, uint32_t codePage, std::string& out) {
    if (codePage == 65001) {
        out = utf8;
        return true;
    }
    return platform::ConvertFromUtf8(utf8, codePage, out);
}

bool ToUtf8(const std::string& encoded, uint32_t codePage, std::string& out) {
    if (codePage == 65001) {
        out = encoded;
        return true;
    }
    return platform::ConvertToUtf8(encoded, codePage, out);
}

size_t CodeUnitSize(uint32_t codePage) {
    if (codePage == 1200 || codePage == 1201) return 2;
    if (codePage == 32766 || codePage == 32767) return 4;
    return 1;
}

std::string AsciiUpperCase(const std::string& encoded, uint32_t codePage) {
    std::string upper = encoded;
    const size_t unit = CodeUnitSize(codePage);
    if (unit == 1) {
        for (size_t i = 0; i < upper.size(); ++i) {
            const uint8_t b = static_cast<uint8_t>(upper[i]);
            // Skips the trail byte: in 932 the pair 0x82 0x61 stays as it is, where folding the
            // 0x61 would change the character.
            if (IsLeadByte(codePage, b)) {
                ++i;
            } else if (b >= 'a' && b <= 'z') {
                upper[i] = static_cast<char>(b - 32);
            }
        }
        return upper;
    }
    // A wide unit folds only when its whole value is an ASCII letter.
    for (size_t i = 0; i + unit <= upper.size(); i += unit) {
        uint32_t value = 0;
        for (size_t j = 0; j < unit; ++j) {
            // Builds the unit's value most significant byte first: for UTF-16LE "a" (0x61 0x00) it
            // reads index i+1 and then i, giving 0x0061, and writes 0x41 back at i.
            const uint8_t b = static_cast<uint8_t>(upper[i + (IsBigEndian(codePage) ? j : unit - 1 - j)]);
            value = (value << 8) | b;
        }
        if (value >= 'a' && value <= 'z') {
            const size_t low = IsBigEndian(codePage) ? i + unit - 1 : i;
            upper[low] = static_cast<char>(value - 32);
        }
    }
    return upper;
}

}  // namespace kit
