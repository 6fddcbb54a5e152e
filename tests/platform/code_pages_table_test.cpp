// The browser's code pages (kit/platform/CodePagesTable.cpp) against the Linux C library's
// converter, whose answers they must give: every code of code page 932 both ways, the Unicode
// forms, and malformed input.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/platform/CodePages.h"

namespace {

// Converts the whole input with the C library, then calls iconv once more with no input so that
// any closing bytes are written; an unknown pair of encodings or any byte it cannot convert gives
// nullopt, so a refusal by the library compares equal to a refusal by the table. The output room
// of four bytes per input byte plus eight covers one UTF-8 byte becoming four of UTF-32; running
// out of room also makes iconv fail.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports a pair it does not know by returning the value -1 cast to iconv_t.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // dstLeft is the room still unused, so the converted text is the buffer's size less that.
    out.resize(out.size() - dstLeft);
    return out;
}

// Puts the table's bool-and-out-parameter answer into the same optional form as Iconv, so one
// EXPECT_EQ compares both the text and a failure.
std::optional<std::string> TableToUtf8(const std::string& in, uint32_t codePage) {
    std::string out;
    if (!platform::ConvertToUtf8(in, codePage, out)) return std::nullopt;
    return out;
}

std::optional<std::string> TableFromUtf8(const std::string& in, uint32_t codePage) {
    std::string out;
    if (!platform::ConvertFromUtf8(in, codePage, out)) return std::nullopt;
    return out;
}

// Makes the UTF-8 form of one code point through the C library, passing the char32_t's four bytes
// as they lie in memory, read as UTF-32LE.
std::string Utf8(char32_t c) { return *Iconv("UTF-8", "UTF-32LE", std::string(reinterpret_cast<const char*>(&c), 4)); }

TEST(CodePagesTable, EveryCodeOf932DecodesAsTheCLibraryDecodesIt) {
    std::vector<std::string> codes;
    // All 256 single bytes, then every pair whose lead byte is 0x80 to 0xFF: 128 × 256 = 32768
    // pairs, 33024 inputs in all. Trail bytes run from 0, so pairs that are not valid codes are
    // compared as well.
    for (int b = 0; b < 0x100; ++b) codes.push_back(std::string(1, static_cast<char>(b)));
    for (int lead = 0x80; lead < 0x100; ++lead)
        for (int trail = 0; trail < 0x100; ++trail) codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    for (const std::string& code : codes)
        EXPECT_EQ(TableToUtf8(code, 932), Iconv("UTF-8", "CP932", code)) << std::hex << static_cast<int>(code[0] & 0xFF);
}

TEST(CodePagesTable, EveryCharacterEncodesTo932AsTheCLibraryEncodesIt) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates have no UTF-8 form of their own, so U+D800 to U+DFFF are left out. NUL, at 0,
        // is never tried.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string text = Utf8(c);
        EXPECT_EQ(TableFromUtf8(text, 932), Iconv("CP932", "UTF-8", text)) << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(CodePagesTable, UnicodeFormsAndMalformedInputAsTheCLibrary) {
    // Ordinary names both sides must convert, then inputs where the table must agree with the
    // library whether it refuses or converts.
    const std::vector<std::string> utf8 = {
        "BGM/アクムノハジマリ.OGG", "忍びの森の武者修行.ogg", "a\xF0\x9F\x8C\x9F" "b",  // beyond the first plane
        "\xC0\xAF",                                                                  // overlong
        "\xED\xA0\x80",                                                              // a surrogate
        "\xE3\x82",                                                                  // cut short
        "\xF4\x90\x80\x80",                                                          // past U+10FFFF
    };
    const std::vector<std::pair<uint32_t, const char*>> forms = {
        {1200, "UTF-16LE"}, {1201, "UTF-16BE"}, {32766, "UTF-32LE"}, {32767, "UTF-32BE"}, {932, "CP932"}};
    for (const auto& [codePage, name] : forms) {
        for (const std::string& text : utf8) {
            EXPECT_EQ(TableFromUtf8(text, codePage), Iconv(name, "UTF-8", text)) << name << " " << text;
            // The way back is tried only on bytes the library could make, reading them through the
            // table and through the library.
            if (const auto encoded = Iconv(name, "UTF-8", text)) {
                EXPECT_EQ(TableToUtf8(*encoded, codePage), Iconv("UTF-8", name, *encoded)) << name << " " << text;
            }
        }
    }
    // Byte sequences the table must refuse. In UTF-16LE "\x00\xD8" is 0xD800, a high surrogate
    // with nothing after it; in UTF-32LE "\x00\x00\x11\x00" is 0x110000, one past U+10FFFF; in
    // UTF-32BE "\x00\x00\xD8\x00" is 0xD800. Three bytes of UTF-16BE are one unit and half of
    // another.
    const std::vector<std::pair<uint32_t, std::string>> wide = {
        {1200, std::string("\x00\xD8", 2)},              // a high surrogate alone
        {1200, std::string("\x00\xDC\x41\x00", 4)},      // a low surrogate first
        {1201, std::string("\x00\x41\x00", 3)},          // an odd length
        {32766, std::string("\x00\x00\x11\x00", 4)},     // past U+10FFFF
        {32767, std::string("\x00\x00\xD8\x00", 4)},     // a surrogate
    };
    // An optional tests true when it holds text, so every case here must leave the table's answer
    // empty.
    for (const auto& [codePage, encoded] : wide) EXPECT_FALSE(TableToUtf8(encoded, codePage)) << codePage;
}

}  // namespace
