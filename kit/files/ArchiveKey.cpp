/*
 * Turns a key string into 12 key bytes and exclusive-ors archive bytes with them. MakeKeyBytes
 * cycles the string over 12 positions and steps each byte by its position. KeyStream::Apply then
 * scrambles or descrambles any run of bytes from any running position.
 */
#include "kit/files/ArchiveKey.h"

namespace kit {

namespace {

constexpr uint8_t Filler = 0x5A;

uint8_t Rotl(uint8_t b, int n) { return static_cast<uint8_t>((b << n) | (b >> (8 - n))); }

// Each position has its own fixed step; the archive writer applies the very same table.
uint8_t Transform(size_t position, uint8_t b) {
    switch (position) {
        case 0: return b ^ 0x3C;
        case 1: return Rotl(b, 1);
        case 2: return static_cast<uint8_t>(~b);
        case 3: return Rotl(b, 3) ^ 0x55;
        case 4: return b ^ 0xA7;
        case 5: return Rotl(b, 5);
        case 6: return Rotl(static_cast<uint8_t>(~b), 2);
        case 7: return b ^ 0x19;
        case 8: return Rotl(b, 6);
        case 9: return static_cast<uint8_t>(~b) ^ 0x42;
        case 10: return Rotl(b, 7) ^ 0xE1;
        default: return static_cast<uint8_t>(~b);
    }
}

}  // namespace

KeyBytes MakeKeyBytes(const char* key) {
    KeyBytes bytes;
    // A missing or empty string fills every position with the filler byte. A string such as "abc"
    // repeats as abcabcabcabc, and a longer one is cut at 12.
    const size_t length = key ? std::strlen(key) : 0;
    for (size_t i = 0; i < KeyLength; ++i)
        bytes[i] = length ? static_cast<uint8_t>(key[i % length]) : Filler;
    for (size_t i = 0; i < KeyLength; ++i) bytes[i] = Transform(i, bytes[i]);
    return bytes;
}

KeyBytes FallbackKeyBytes() { return KeyBytes{}; }

KeyStream::KeyStream(const KeyBytes& key) {
    Plain = true;
    for (size_t i = 0; i < Repeated.size(); ++i) {
        Repeated[i] = key[i % KeyLength];
        // Plain means every byte is zero, so Apply would change nothing and returns at once.
        if (Repeated[i]) Plain = false;
    }
}

void KeyStream::Apply(uint8_t* bytes, size_t n, uint64_t position) const {
    if (Plain) return;
    size_t k = position % KeyLength;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, sizeof w);
        w ^= Word(k);
        std::memcpy(bytes + i, &w, sizeof w);
        // Eight bytes advance the key position by 8 modulo 12, so 10 becomes 6 and 2 becomes 10.
        // Word never reads past index 19, which lies inside the threefold copy.
        k = k >= 4 ? k - 4 : k + 8;
    }
    for (; i < n; ++i) {
        bytes[i] ^= Repeated[k];
        k = k == KeyLength - 1 ? 0 : k + 1;
    }
}

}  // namespace kit
