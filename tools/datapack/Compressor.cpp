#include "tools/datapack/Compressor.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace datapack {

namespace {

constexpr size_t MinMatch = 4;
constexpr size_t MaxMatch = 8195;
constexpr size_t MaxDistance = size_t{1} << 24;
// A table of up to 16 MB: the chains of a large file stay short, as walking a long chain costs a
// cache miss a step.
constexpr int MaxHashBits = 22;
constexpr uint32_t NoPosition = 0xFFFFFFFFu;
// How many earlier positions with the same hash are tried; deeper finds little more on our data.
constexpr int ChainDepth = 96;
// Data that does not compress (a picture or sound that is compressed already, noise) finds no
// match anywhere, and every full search of it is wasted: after this many positions in a row
// without a match the search goes shallow and skips ahead, a position more for every further
// SkipGrowth misses, up to MaxSkip, until a match turns up again; only the positions searched are
// remembered for later matches. This keeps packing linear in the size on any data (about 18 MB/s
// on noise from 1 to 64 MB, where every position searched at full depth went from 0.2 s for 1 MB
// to minutes for 50 MB); on data that compresses, a match turns up long before.
constexpr size_t MissesBeforeSkipping = 1024;
constexpr size_t SkipGrowth = 256;
constexpr size_t MaxSkip = 16;
constexpr int ShallowDepth = 8;

struct Match {
    size_t Length = 0;
    size_t Distance = 0;
};

size_t DistanceBytes(size_t distance) {
    const size_t v = distance - 1;
    return v < 0x100 ? 1 : v < 0x10000 ? 2 : 3;
}

// Bytes the code for a match takes: escape byte, length code, optional length byte, distance.
size_t MatchCost(const Match& m) { return 2 + (m.Length - MinMatch >= 32 ? 1 : 0) + DistanceBytes(m.Distance); }

// Bytes saved over spelling the same stretch out as literals.
long Gain(const Match& m) { return m.Length ? long(m.Length) - long(MatchCost(m)) : 0; }

// Small files get a small table: clearing the full one would cost more than searching them.
int HashBitsFor(size_t size) {
    int bits = 8;
    while (bits < MaxHashBits && (size_t{1} << bits) < size) ++bits;
    return bits;
}

class MatchFinder {
public:
    explicit MatchFinder(const std::vector<uint8_t>& data)
        : Data(data), Bits(HashBitsFor(data.size())), Head(size_t{1} << Bits, NoPosition),
          Prev(data.size(), NoPosition) {}

    void Insert(size_t pos) {
        if (pos + MinMatch > Data.size()) return;
        const uint32_t h = HashAt(Data.data() + pos);
        Prev[pos] = Head[h];
        Head[h] = static_cast<uint32_t>(pos);
    }

    // The best match for the bytes at pos among earlier positions (pos itself not yet inserted),
    // trying at most `depth` of them.
    Match Find(size_t pos, int depth = ChainDepth) const {
        Match best;
        if (pos + MinMatch > Data.size()) return best;
        const size_t limit = std::min(MaxMatch, Data.size() - pos);
        const uint8_t* here = Data.data() + pos;
        uint32_t candidate = Head[HashAt(here)];
        for (int tried = 0; tried < depth && candidate != NoPosition; ++tried) {
            const size_t distance = pos - candidate;
            if (distance > MaxDistance) break;
            const uint8_t* there = Data.data() + candidate;
            // Only a candidate that gets past the best length so far can do better.
            const size_t probe = std::min(best.Length, limit - 1);
            if (there[probe] == here[probe]) {
                size_t length = 0;
                while (length < limit && there[length] == here[length]) ++length;
                const Match m{length, distance};
                if (length >= MinMatch && Gain(m) > Gain(best)) {
                    best = m;
                    if (length == limit) break;
                }
            }
            candidate = Prev[candidate];
        }
        return best;
    }

private:
    uint32_t HashAt(const uint8_t* p) const {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return (v * 2654435761u) >> (32 - Bits);
    }

    const std::vector<uint8_t>& Data;
    int Bits;
    std::vector<uint32_t> Head;
    std::vector<uint32_t> Prev;
};

uint8_t LeastFrequentByte(const std::vector<uint8_t>& data) {
    std::array<size_t, 256> counts{};
    for (uint8_t b : data) ++counts[b];
    return static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
}

class CodeWriter {
public:
    CodeWriter(std::vector<uint8_t>& out, uint8_t escape) : Out(out), Escape(escape) {}

    void Literal(uint8_t b) {
        Out.push_back(b);
        if (b == Escape) Out.push_back(Escape);
    }

    void Reference(const Match& m) {
        const size_t lengthCode = m.Length - MinMatch;
        const size_t distanceBytes = DistanceBytes(m.Distance);
        unsigned code = static_cast<unsigned>(((lengthCode & 31) << 3) | (distanceBytes - 1));
        if (lengthCode >= 32) code |= 4;
        // The reader takes one off codes above the escape byte, so no code equals it.
        if (code >= Escape) ++code;
        Out.push_back(Escape);
        Out.push_back(static_cast<uint8_t>(code));
        if (lengthCode >= 32) Out.push_back(static_cast<uint8_t>(lengthCode >> 5));
        const size_t v = m.Distance - 1;
        for (size_t i = 0; i < distanceBytes; ++i) Out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

private:
    std::vector<uint8_t>& Out;
    uint8_t Escape;
};

void PutU32(std::vector<uint8_t>& out, size_t at, uint64_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<std::vector<uint8_t>> CompressBlock(const std::vector<uint8_t>& contents) {
    if (contents.empty() || contents.size() > 0xFFFFFFF0u) return std::nullopt;
    const uint8_t escape = LeastFrequentByte(contents);
    std::vector<uint8_t> block(9, 0);
    block.reserve(contents.size() + contents.size() / 64 + 16);
    block[8] = escape;
    CodeWriter writer(block, escape);
    MatchFinder finder(contents);

    size_t pos = 0;
    size_t misses = 0;
    Match current = finder.Find(pos);
    while (pos < contents.size()) {
        if (Gain(current) <= 0) {
            // In a stretch without matches, the positions inside a skip are written out as they
            // are, neither searched nor remembered.
            const size_t skip = misses < MissesBeforeSkipping ? 1 : std::min(MaxSkip, 1 + (misses - MissesBeforeSkipping) / SkipGrowth);
            finder.Insert(pos);
            for (const size_t end = std::min(pos + skip, contents.size()); pos < end; ++pos) writer.Literal(contents[pos]);
            misses += skip;
            current = finder.Find(pos, misses < MissesBeforeSkipping ? ChainDepth : ShallowDepth);
            continue;
        }
        misses = 0;
        // One step of lazy matching: a better match starting one byte later wins.
        finder.Insert(pos);
        const Match next = finder.Find(pos + 1);
        if (Gain(next) > Gain(current)) {
            writer.Literal(contents[pos]);
            ++pos;
            current = next;
            continue;
        }
        writer.Reference(current);
        for (size_t i = 1; i < current.Length; ++i) finder.Insert(pos + i);
        pos += current.Length;
        current = finder.Find(pos);
        if (block.size() >= contents.size() + 9) return std::nullopt;
    }
    if (block.size() >= contents.size()) return std::nullopt;
    PutU32(block, 0, contents.size());
    PutU32(block, 4, block.size());
    return block;
}

}  // namespace datapack
