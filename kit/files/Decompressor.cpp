/*
 * Expands one scrambled compressed archive block into a buffer of the expected size. Decompress
 * first descrambles and checks the fixed-size head, which must repeat both the output size and the
 * block size, and takes the escape byte from it. CodeReader then walks the code stream,
 * descrambling each byte as it is taken. Plain bytes are literals, copied eight at a time while no
 * escape is among them. An escape introduces either a literal escape byte or a back-reference,
 * which CopyMatch fills from output already written. Every length and distance is checked against
 * the output before use, so a corrupt block fails instead of writing outside out.
 */
#include "kit/files/Decompressor.h"

#include <cstring>

#include "kit/files/ArchiveFormat.h"

namespace kit {

namespace {

// With a byte repeated in every lane, these let one 64-bit test look for a byte value in eight
// positions at once.
constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t Highs = 0x8080808080808080ull;

// Reads the code stream and descrambles each byte as it is taken, so the block is never walked
// twice.
class CodeReader {
public:
    CodeReader(const uint8_t* data, size_t size, const KeyStream& key, uint64_t position)
        : Data(data), Size(size), Key(key), K(position % KeyLength) {}

    bool AtEnd() const { return Pos == Size; }
    size_t Left() const { return Size - Pos; }

    uint8_t Next() {
        const uint8_t b = Data[Pos++] ^ Key.At(K);
        K = K == KeyLength - 1 ? 0 : K + 1;
        return b;
    }

    // Eight descrambled bytes without consuming them; needs Left() >= 8.
    uint64_t PeekWord() const {
        uint64_t w;
        std::memcpy(&w, Data + Pos, sizeof w);
        return w ^ Key.Word(K);
    }

    // Keeps K in step with Pos, wrapping as Next does, so the next read uses the key position of
    // the byte it reads.
    void Skip(size_t n) {
        Pos += n;
        K = (K + n) % KeyLength;
    }

private:
    const uint8_t* Data;
    size_t Size;
    const KeyStream& Key;
    size_t Pos = 0;
    size_t K;
};

// Copies a back-reference; the source may overlap the destination, which repeats the last
// `distance` bytes.
void CopyMatch(uint8_t* out, size_t op, size_t distance, size_t length, size_t outSize) {
    uint8_t* dst = out + op;
    const uint8_t* src = dst - distance;
    if (distance == 1) {
        std::memset(dst, *src, length);
    } else if (distance >= 8 && op + length + 8 <= outSize) {
        for (size_t i = 0; i < length; i += 8) std::memcpy(dst + i, src + i, 8);
    } else {
        // When distance is less than length, each byte read here was written a few steps earlier:
        // distance 3 and length 7 over "abc" give "abcabca".
        for (size_t i = 0; i < length; ++i) dst[i] = src[i];
    }
}

}  // namespace

bool Decompress(const uint8_t* block, size_t blockSize, const KeyStream& key, uint64_t keyPosition,
                uint8_t* out, size_t outSize) {
    if (blockSize < CompressedHeadSize) return false;
    uint8_t head[CompressedHeadSize];
    std::memcpy(head, block, sizeof head);
    key.Apply(head, sizeof head, keyPosition);
    // A block given the wrong sizes, or descrambled with the wrong key, fails here before any
    // decoding.
    if (LoadField(head, 4) != outSize || LoadField(head + 4, 4) != blockSize) return false;
    const uint8_t escape = head[8];
    const uint64_t escapes = Ones * escape;

    CodeReader in(block + CompressedHeadSize, blockSize - CompressedHeadSize, key,
                  keyPosition + CompressedHeadSize);
    size_t op = 0;
    while (!in.AtEnd()) {
        // Runs of literals go eight at a time until a word holds the escape byte.
        while (in.Left() >= 8 && op + 8 <= outSize) {
            const uint64_t word = in.PeekWord();
            const uint64_t t = word ^ escapes;
            // t holds a zero byte wherever word holds the escape. The expression sets the high bit
            // of the lowest such byte, which is exact even if lanes above show false hits. With
            // the first stream byte in the low byte, as on a little-endian machine, an escape at
            // byte 3 gives ctz 31, so 3 literals.
            const uint64_t hit = (t - Ones) & ~t & Highs;
            // Copying before the test does no harm: the bytes after the literals are overwritten
            // by what the escape produces.
            std::memcpy(out + op, &word, 8);
            if (!hit) {
                in.Skip(8);
                op += 8;
                continue;
            }
            const size_t literals = static_cast<size_t>(__builtin_ctzll(hit)) / 8;
            in.Skip(literals);
            op += literals;
            break;
        }
        if (in.AtEnd()) break;
        const uint8_t c = in.Next();
        if (c != escape) {
            if (op == outSize) return false;
            out[op++] = c;
            continue;
        }
        if (in.AtEnd()) return false;
        unsigned m = in.Next();
        if (m == escape) {
            if (op == outSize) return false;
            out[op++] = escape;
            continue;
        }
        // Because m == escape means a literal escape, codes above it shift down by one to stay
        // contiguous. The largest, 254, gives 31 + 255 * 32 + 4 = 8195 bytes.
        if (m > escape) --m;
        size_t length = m >> 3;
        if (m & 4) {
            if (in.AtEnd()) return false;
            length += size_t{in.Next()} * 32;
        }
        length += 4;
        const size_t distanceBytes = (m & 3) + 1;
        // The two low bits ask for 1..4 distance bytes, and 4 is refused. Example, with an escape
        // above 0x11: m = 0x11 gives length 2 + 4 = 6 and 2 distance bytes, and bytes 0x10 0x00
        // give distance 17.
        if (distanceBytes > 3 || in.Left() < distanceBytes) return false;
        size_t distance = 0;
        for (size_t i = 0; i < distanceBytes; ++i) distance |= size_t{in.Next()} << (8 * i);
        distance += 1;
        // The first test stops a read before out; the second is written so that it cannot overflow
        // when added up.
        if (distance > op || length > outSize - op) return false;
        CopyMatch(out, op, distance, length, outSize);
        op += length;
    }
    return op == outSize;
}

}  // namespace kit
