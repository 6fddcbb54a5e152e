// The 12 key bytes of a data archive and the exclusive-or that scrambles every stored byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kit {

inline constexpr size_t KeyLength = 12;
using KeyBytes = std::array<uint8_t, KeyLength>;

// Derives the key bytes from a key string; nullptr or "" means no key string is set.
KeyBytes MakeKeyBytes(const char* key);

// The key tried when the archive's header does not descramble with the set key.
KeyBytes FallbackKeyBytes();

// The key laid out three times over, so that eight key bytes starting at any key position can be
// loaded as one word: the scrambling then costs one load and one exclusive-or per eight bytes.
class KeyStream {
public:
    explicit KeyStream(const KeyBytes& key);

    // Exclusive-ors n bytes in place with the key, starting at running key position `position`.
    void Apply(uint8_t* bytes, size_t n, uint64_t position) const;

    uint8_t At(size_t index) const { return Repeated[index]; }
    uint64_t Word(size_t index) const {
        uint64_t w;
        std::memcpy(&w, Repeated.data() + index, sizeof w);
        return w;
    }
    bool IsPlain() const { return Plain; }

private:
    std::array<uint8_t, KeyLength * 3> Repeated;
    bool Plain;
};

}  // namespace kit
