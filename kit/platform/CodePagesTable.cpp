// Code pages without a system converter (the browser's C library has none for 932): the Japanese
// code page from a table made from the Linux C library's converter, so that a name converts the
// same on both, and the Unicode forms by their definitions. 936, 949 and 950 are not converted;
// the game's archives use 932.
#include "kit/platform/CodePages.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// One table row, a code and its counterpart. Each table from Cp932Table.inc must be sorted by From
// for Look's binary search to work.
struct CodePair {
    uint16_t From;
    uint16_t To;
};

#include "kit/platform/Cp932Table.inc"

// Binary search that gives nullopt when no row's From equals from, which covers every value above
// 0xFFFF.
std::optional<uint16_t> Look(const CodePair* begin, const CodePair* end, uint32_t from) {
    const CodePair* found =
        std::lower_bound(begin, end, from, [](const CodePair& pair, uint32_t value) { return pair.From < value; });
    if (found == end || found->From != from) return std::nullopt;
    return found->To;
}

bool IsSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Encodes in 1 to 4 bytes by size, so U+00E9 becomes 0xC3 0xA9. Callers pass values no higher than
// U+10FFFF.
void AppendUtf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The characters of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool DecodeUtf8(const std::string& text, std::u32string& chars) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // Bytes after the lead: 0 for ASCII, 1 for C2..DF, 2 for E0..EF, 3 for F0..F4. A
        // continuation byte, C0, C1, or F5 and up is refused.
        const int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                                                                       : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
        // All of the lead's extra bytes must lie inside the text. With 3 bytes and i = 1, a lead
        // needing 2 more fails, since index 3 is past the end.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0)) return false;
        // Keeps the lead's payload bits: 0xC3 0xA9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 =
        // 0xE9.
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest value each length may carry, so an overlong 0xE0 0x80 0x80, which decodes
        // to 0, is refused.
        const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[extra] || c > 0x10FFFF || IsSurrogate(c)) return false;
        chars += static_cast<char32_t>(c);
        i += 1 + extra;
    }
    return true;
}

bool Cp932ToUtf8(const std::string& encoded, std::string& utf8) {
    for (size_t i = 0; i < encoded.size(); ++i) {
        const auto byte = static_cast<uint8_t>(encoded[i]);
        uint32_t code = byte;
        // These are the lead bytes of two-byte codes. Any other byte from 0x80 up goes to the
        // table alone, as a one-byte code.
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            if (++i == encoded.size()) return false;
            code = code << 8 | static_cast<uint8_t>(encoded[i]);
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
            continue;
        }
        // A code missing from the table fails the whole conversion; this lookup is the only check
        // on the second byte.
        const auto c = Look(std::begin(Cp932Decoded), std::end(Cp932Decoded), code);
        if (!c) return false;
        AppendUtf8(*c, utf8);
    }
    return true;
}

bool Cp932FromChars(const std::u32string& chars, std::string& encoded) {
    for (const char32_t c : chars) {
        if (c < 0x80) {
            encoded += static_cast<char>(c);
            continue;
        }
        const auto code = Look(std::begin(Cp932Encoded), std::end(Cp932Encoded), c);
        if (!code) return false;
        // Codes above 0xFF take two bytes, high byte first, so 0x82A0 is written as 0x82, 0xA0.
        if (*code > 0xFF) encoded += static_cast<char>(*code >> 8);
        encoded += static_cast<char>(*code & 0xFF);
    }
    return true;
}

// UTF-16 (unit 2) and UTF-32 (unit 4) in either byte order, without a byte-order mark.
uint32_t Unit(const std::string& text, size_t at, size_t unit, bool bigEndian) {
    // Builds the value most significant byte first, so little-endian units are read from their
    // last byte: 0x41 0x00 as little-endian UTF-16 gives 0x0041.
    uint32_t value = 0;
    for (size_t k = 0; k < unit; ++k)
        value = value << 8 | static_cast<uint8_t>(text[at + (bigEndian ? k : unit - 1 - k)]);
    return value;
}

void AppendUnit(uint32_t value, size_t unit, bool bigEndian, std::string& out) {
    for (size_t k = 0; k < unit; ++k) {
        const size_t shift = 8 * (bigEndian ? unit - 1 - k : k);
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

bool WideToUtf8(const std::string& encoded, size_t unit, bool bigEndian, std::string& utf8) {
    if (encoded.size() % unit != 0) return false;
    for (size_t i = 0; i < encoded.size(); i += unit) {
        uint32_t c = Unit(encoded, i, unit, bigEndian);
        if (unit == 2 && c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= encoded.size()) return false;
            const uint32_t low = Unit(encoded, i + 2, 2, bigEndian);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            // Joins the pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (IsSurrogate(c) || c > 0x10FFFF) {
            return false;
        }
        AppendUtf8(c, utf8);
    }
    return true;
}

void CharsToWide(const std::u32string& chars, size_t unit, bool bigEndian, std::string& encoded) {
    for (const char32_t c : chars) {
        // These characters come from DecodeUtf8, so none is a surrogate or past U+10FFFF. Only
        // UTF-16 needs pairs: 0x1F600 less 0x10000 is 0xF600, which gives 0xD800 + 0x3D and 0xDC00
        // + 0x200.
        if (unit == 2 && c >= 0x10000) {
            AppendUnit(0xD800 + ((c - 0x10000) >> 10), 2, bigEndian, encoded);
            AppendUnit(0xDC00 + ((c - 0x10000) & 0x3FF), 2, bigEndian, encoded);
        } else {
            AppendUnit(c, unit, bigEndian, encoded);
        }
    }
}

struct WideForm {
    size_t Unit;
    bool BigEndian;
};

// Unit width and byte order for each code page: 1200 and 1201 are UTF-16 little- and big-endian,
// and 32766 and 32767 are UTF-32 the same way.
std::optional<WideForm> WideFormOf(uint32_t codePage) {
    switch (codePage) {
        case 1200: return WideForm{2, false};
        case 1201: return WideForm{2, true};
        case 32766: return WideForm{4, false};
        case 32767: return WideForm{4, true};
        default: return std::nullopt;
    }
}

}  // namespace

bool ConvertToUtf8(const std::string& encoded, uint32_t codePage, std::string& utf8) {
    // The result goes into out and reaches utf8 only on success, so a failure leaves utf8 as it
    // was. Code pages 936, 949, 950 and unknown ones leave converted false.
    std::string out;
    std::u32string checked;
    bool converted = false;
    if (codePage == 932) {
        converted = Cp932ToUtf8(encoded, out);
    } else if (const auto wide = WideFormOf(codePage)) {
        converted = WideToUtf8(encoded, wide->Unit, wide->BigEndian, out);
    } else if (codePage == 65001) {
        // UTF-8 input is only checked; the decoded characters are dropped and the bytes are copied
        // unchanged.
        converted = DecodeUtf8(encoded, checked);
        out = encoded;
    }
    if (converted) utf8 = std::move(out);
    return converted;
}

bool ConvertFromUtf8(const std::string& utf8, uint32_t codePage, std::string& encoded) {
    std::u32string chars;
    // Decoding comes first for every target, so malformed UTF-8 fails even for 65001 or an unknown
    // code page.
    if (!DecodeUtf8(utf8, chars)) return false;
    std::string out;
    bool converted = true;
    if (codePage == 932)
        converted = Cp932FromChars(chars, out);
    else if (const auto wide = WideFormOf(codePage))
        CharsToWide(chars, wide->Unit, wide->BigEndian, out);
    else if (codePage == 65001)
        out = utf8;
    else
        converted = false;
    if (converted) encoded = std::move(out);
    return converted;
}

}  // namespace platform
