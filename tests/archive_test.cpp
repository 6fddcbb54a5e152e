// Data archives end to end: folders packed with datapack's writer and read back through the kit's
// file layer, lookups as the game makes them, and archives damaged on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/files/Archive.h"
#include "kit/files/ArchiveFormat.h"
#include "kit/files/ArchiveKey.h"
#include "kit/files/ArchiveName.h"
#include "kit/files/DataStream.h"
#include "kit/files/Decompressor.h"
#include "kit/files/SaveFolder.h"
#include "tools/datapack/ArchiveWriter.h"
#include "tools/datapack/Compressor.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr const char* GameKey = "hoshi2026";

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Repetitive(size_t size) {
    Bytes bytes(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Stretches of noise between repeats, so both literals and references occur.
        bytes[i] = (i % 700 < 350) ? static_cast<uint8_t>(state >> 24) : bytes[i % 350];
    }
    return bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ReadThroughKit(const std::string& path, Bytes& out) { return kit::ReadDataFile(path, out); }

// Each test works in a fresh working directory with the game's key set, as the game runs.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        char pattern[] = "/tmp/archive-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::current_path(dir);
        kit::SetArchiveKey(GameKey);
    }
    void TearDown() override {
        kit::SetArchiveKey(nullptr);
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    void Pack(const std::string& folder, const datapack::PackOptions& options) {
        ASSERT_EQ(datapack::PackFolder(folder, folder + ".DXA", options), "");
        // The loose folder goes away so only the archive can answer.
        fs::remove_all(folder);
    }

    fs::path previous, dir;
};

// The files every round trip packs: compressible text, noise, an empty file, a name of exactly four
// bytes, and a folder whose name in Shift-JIS ends in the byte of the backslash.
const std::map<std::string, Bytes>& SampleFiles() {
    static const std::map<std::string, Bytes> files = {
        {"Title/BackGround.png", Repetitive(20000)},
        {"Title/abcd", Text("four")},
        {"Title/empty.txt", {}},
        {"表/日本.txt", Text("1 2 3 -4\n")},
        {"Stage/Stage00.txt", Text(std::string(300, '0') + "\n1 1 1 1\n")},
    };
    return files;
}

void MakeSampleFolder(const fs::path& folder) {
    for (const auto& [name, bytes] : SampleFiles()) WriteFile(folder / name, bytes);
}

TEST(ArchiveKeyTest, DerivationRepeatsShortKeysAndKeepsTwelveBytes) {
    // The filler and the per-position steps are fixed for every tool that writes archives.
    const kit::KeyBytes filler = {0x66, 0xB4, 0xA5, 0x87, 0xFD, 0x4B, 0x96, 0x43, 0x96, 0xE7, 0xCC, 0xA5};
    EXPECT_EQ(kit::MakeKeyBytes(nullptr), filler);
    EXPECT_EQ(kit::MakeKeyBytes(""), filler);
    const kit::KeyBytes game = {0x54, 0xDE, 0x8C, 0x16, 0xCE, 0x46, 0x3F, 0x2B, 0x8D, 0xD5, 0x56, 0x8C};
    EXPECT_EQ(kit::MakeKeyBytes("hoshi2026"), game);
    EXPECT_EQ(kit::MakeKeyBytes("hoshi2026hos"), game);
    EXPECT_EQ(kit::MakeKeyBytes("hoshi2026hosXYZ"), game);
    EXPECT_EQ(kit::FallbackKeyBytes(), kit::KeyBytes{});
}

TEST(ArchiveKeyTest, ScramblingFollowsTheRunningKeyPositionAcrossWordBoundaries) {
    const kit::KeyBytes key = kit::MakeKeyBytes(GameKey);
    const kit::KeyStream stream(key);
    for (uint64_t start : {0u, 5u, 11u, 12u, 1000003u}) {
        Bytes bytes(37, 0);
        stream.Apply(bytes.data(), bytes.size(), start);
        for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], key[(start + i) % 12]) << start << " " << i;
    }
}

TEST(ArchiveNameTest, RecordsFoldOnlyAsciiLettersAndPadToWords) {
    struct Case {
        std::string Encoded;
        uint32_t CodePage;
        std::string Upper;
        uint16_t Words;
    };
    const Case cases[] = {
        {"abc", 932, std::string("ABC\0", 4), 1},
        {"abcd", 932, std::string("ABCD\0\0\0\0", 8), 2},
        // Shift-JIS full-width 'a' is 0x82 0x81; the trail byte of 0x83 0x61 looks like 'a'.
        {"\x82\x81x", 932, std::string("\x82\x81X\0", 4), 1},
        {"\x83\x61", 932, std::string("\x83\x61\0\0", 4), 1},
        // UTF-16LE: U+3061 has the low byte 'a' and must not fold; the unit 'a' does.
        {std::string("a\0\x61\x30", 4), 1200, std::string("A\0\x61\x30\0\0\0\0", 8), 2},
        {std::string("\0a", 2), 1201, std::string("\0A\0\0", 4), 1},
    };
    for (const Case& c : cases) {
        const kit::ArchiveName name = kit::ArchiveName::Make(c.Encoded, c.CodePage);
        EXPECT_EQ(name.Upper, c.Upper) << c.Encoded;
        EXPECT_EQ(name.Words, c.Words) << c.Encoded;
        uint32_t sum = 0;
        for (char ch : c.Upper) sum += static_cast<uint8_t>(ch);
        EXPECT_EQ(name.Sum, sum & 0xFFFF);
    }
}

struct RoundTrip {
    uint16_t Version;
    uint32_t CodePage;
    bool FallbackKey;
    bool Store;
};

class ArchiveRoundTripTest : public ArchiveTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ArchiveRoundTripTest, EveryFileReadsBackThroughTheKit) {
    const RoundTrip p = GetParam();
    MakeSampleFolder("Image");
    datapack::PackOptions options;
    options.Version = p.Version;
    options.CodePage = p.CodePage;
    options.Key = GameKey;
    options.FallbackKey = p.FallbackKey;
    options.Store = p.Store;
    Pack("Image", options);
    for (const auto& [name, bytes] : SampleFiles()) {
        Bytes read;
        ASSERT_TRUE(ReadThroughKit("Image/" + name, read)) << name;
        EXPECT_EQ(read, bytes) << name;
    }
    Bytes missing;
    EXPECT_FALSE(ReadThroughKit("Image/Title/missing.png", missing));
}

std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> trips;
    for (uint16_t v = 1; v <= 6; ++v) trips.push_back({v, 932, false, false});
    for (uint32_t cp : {936u, 949u, 950u, 1200u, 1201u, 32766u, 32767u, 65001u})
        trips.push_back({6, cp, false, false});
    trips.push_back({4, 65001, false, false});
    for (uint16_t v : {2, 5, 6}) trips.push_back({v, 932, true, false});
    for (uint16_t v : {3, 6}) trips.push_back({v, 932, false, true});
    return trips;
}

INSTANTIATE_TEST_SUITE_P(VersionsCodePagesAndKeys, ArchiveRoundTripTest, ::testing::ValuesIn(RoundTrips()),
                         [](const auto& info) {
                             const RoundTrip& p = info.param;
                             return "v" + std::to_string(p.Version) + "_cp" + std::to_string(p.CodePage) +
                                    (p.FallbackKey ? "_fallback" : "") + (p.Store ? "_stored" : "");
                         });

TEST_F(ArchiveTest, VersionZeroAndUnknownCodePagesReadAsTheirDefaults) {
    struct Case {
        const char* Name;
        uint16_t Version;
        size_t Position;  // of the patched field
        size_t Size;
        uint64_t Value;
    };
    const Case cases[] = {
        {"version 0 reads as version 1", 1, 2, 2, 0},
        {"unknown code page reads as 932", 5, 24, 4, 1234},
        {"version-6 code page above 65001 reads as 932", 6, 40, 8, 70000},
    };
    for (const Case& c : cases) {
        WriteFile("Image/表/日本.txt", Text("shift-jis names"));
        datapack::PackOptions options;
        options.Version = c.Version;
        options.FallbackKey = true;
        Pack("Image", options);
        Bytes archive = ReadFile("Image.DXA");
        for (size_t i = 0; i < c.Size; ++i) archive[c.Position + i] = static_cast<uint8_t>(c.Value >> (8 * i));
        WriteFile("Image.DXA", archive);
        kit::SetArchiveKey(GameKey);
        Bytes read;
        EXPECT_TRUE(ReadThroughKit("Image/表/日本.txt", read)) << c.Name;
        EXPECT_EQ(read, Text("shift-jis names")) << c.Name;
        fs::remove("Image.DXA");
    }
}

TEST_F(ArchiveTest, LookupNormalisesPathsAndIgnoresAsciiCaseOnly) {
    WriteFile("Image/Title/BackGround.png", Text("picture"));
    WriteFile("Image/Title/\xEF\xBC\xA1.txt", Text("full-width A"));  // "Ａ.txt"
    Pack("Image", {});
    kit::SetArchiveKey(nullptr);
    struct Case {
        std::string Path;
        bool Found;
    };
    const Case cases[] = {
        {"Image/Title/BackGround.png", true},
        {"image/title/background.png", true},
        {"IMAGE\\TITLE\\BACKGROUND.PNG", true},
        {"./Image/Title/../Title/./BackGround.png", true},
        {dir.string() + "/Image/Title/BackGround.png", true},
        {"Image/Title/\xEF\xBC\xA1.txt", true},
        {"Image/Title/\xEF\xBD\x81.txt", false},  // "ａ.txt": full-width letters keep their case
        {"Image/BackGround.png", false},
        {"Image/Title", false},
    };
    for (const Case& c : cases) {
        Bytes read;
        EXPECT_EQ(ReadThroughKit(c.Path, read), c.Found) << c.Path;
    }
}

TEST_F(ArchiveTest, AnArchiveShadowsItsFolderAndADeeperArchiveServesWhenNoShallowerOneExists) {
    WriteFile("Image/Title/TitlePause.png", Text("loose"));
    Bytes read;
    ASSERT_TRUE(ReadThroughKit("Image/Title/TitlePause.png", read));
    EXPECT_EQ(read, Text("loose"));

    // A deeper archive: Image/Title.DXA serves Image/Title/... while Image itself is a folder.
    WriteFile("Pack/Title/Logo.png", Text("from Title.DXA"));
    ASSERT_EQ(datapack::PackFolder("Pack/Title", "Image/Title.DXA", {.Key = GameKey}), "");
    kit::SetArchiveKey(GameKey);
    ASSERT_TRUE(ReadThroughKit("Image/Title/Logo.png", read));
    EXPECT_EQ(read, Text("from Title.DXA"));
    // The loose file beside an archive is never tried once the archive is found.
    EXPECT_FALSE(ReadThroughKit("Image/Title/TitlePause.png", read));

    // Image.DXA without the entry wins over both the deeper archive and the loose file.
    WriteFile("Other/Title/Other.png", Text("x"));
    ASSERT_EQ(datapack::PackFolder("Other", "Image.DXA", {.Key = GameKey}), "");
    kit::SetArchiveKey(GameKey);
    EXPECT_FALSE(ReadThroughKit("Image/Title/TitlePause.png", read));
    EXPECT_FALSE(ReadThroughKit("Image/Title/Logo.png", read));
    EXPECT_TRUE(ReadThroughKit("Image/Title/Other.png", read));
}

TEST_F(ArchiveTest, StreamsSeekAndEndAtTheEntrysSizeAndOutliveTheArchiveFile) {
    const Bytes contents = Repetitive(5000);
    WriteFile("BGM/x.bin", contents);
    Pack("BGM", {.Key = GameKey});
    WriteFile("SE/x.bin", contents);
    Pack("SE", {.Key = GameKey, .Store = true});
    for (const std::string name : {"BGM/x.bin", "SE/x.bin"}) {
        auto stream = kit::OpenDataFile(name);
        ASSERT_TRUE(stream) << name;
        EXPECT_EQ(stream->Size(), 5000);
        Bytes buffer(300);
        ASSERT_TRUE(stream->Seek(4900));
        EXPECT_EQ(stream->Read(buffer.data(), buffer.size()), 100u);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 100, contents.begin() + 4900)) << name;
        EXPECT_EQ(stream->Read(buffer.data(), buffer.size()), 0u);
        EXPECT_FALSE(stream->Seek(5001));
        EXPECT_FALSE(stream->Seek(-1));
        EXPECT_EQ(stream->Tell(), 5000);
        ASSERT_TRUE(stream->Seek(13));
        EXPECT_EQ(stream->Read(buffer.data(), 7), 7u);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 7, contents.begin() + 13)) << name;
    }
    // A stored entry reads from the archive file: the stream keeps it open after the kit drops its
    // own reference and the file's name is gone.
    auto stored = kit::OpenDataFile("SE/x.bin");
    ASSERT_TRUE(stored);
    kit::SetArchiveKey(nullptr);
    fs::remove("SE.DXA");
    Bytes all(5000);
    EXPECT_EQ(stored->Read(all.data(), all.size()), 5000u);
    EXPECT_EQ(all, contents);
}

TEST_F(ArchiveTest, FilesThatBarelyShrinkAreKeptStoredAndReadBackTheSame) {
    // Noise with one short run of zeros: the block is smaller, by a few per cent only.
    Bytes noise(20000);
    uint32_t state = 2026;
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    std::fill(noise.begin(), noise.begin() + 1000, 0);
    ASSERT_TRUE(datapack::CompressBlock(noise));
    WriteFile("BGM/noise.ogg", noise);
    WriteFile("BGM/stage.txt", Text(std::string(3000, '1')));
    Pack("BGM", {.Key = GameKey});
    auto archive = kit::Archive::Open("BGM.DXA", kit::MakeKeyBytes(GameKey));
    ASSERT_TRUE(archive);
    std::vector<kit::Archive::ListedFile> files;
    ASSERT_TRUE(archive->List(files));
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files)
        EXPECT_EQ(kit::IsCompressed(archive->Header().Layout, file.Entry), file.Path == "stage.txt") << file.Path;
    Bytes read;
    ASSERT_TRUE(ReadThroughKit("BGM/noise.ogg", read));
    EXPECT_EQ(read, noise);
}

TEST_F(ArchiveTest, TextFilesScanFromAnArchive) {
    WriteFile("Stage/Stage01.txt", Text("  12 -7\n3"));
    Pack("Stage", {.Key = GameKey});
    const int handle = KitFileOpen("Stage/Stage01.txt", 0);
    ASSERT_NE(handle, 0);
    int values[3] = {};
    for (int& v : values) EXPECT_EQ(KitFileScan(handle, "%d", &v), 1);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], -7);
    EXPECT_EQ(values[2], 3);
    int more = 99;
    EXPECT_EQ(KitFileScan(handle, "%d", &more), -1);
    EXPECT_EQ(KitFileClose(handle), 0);
    EXPECT_EQ(KitFileOpen("Stage/Stage99.txt", 0), 0);
}

// Hand-made blocks: head (size after expansion, block size, escape byte) and a code stream.
Bytes Block(uint32_t outSize, uint8_t escape, const Bytes& code) {
    Bytes block(9);
    const uint32_t blockSize = static_cast<uint32_t>(9 + code.size());
    for (int i = 0; i < 4; ++i) {
        block[i] = static_cast<uint8_t>(outSize >> (8 * i));
        block[4 + i] = static_cast<uint8_t>(blockSize >> (8 * i));
    }
    block[8] = escape;
    block.insert(block.end(), code.begin(), code.end());
    return block;
}

bool Expand(const Bytes& block, size_t outSize, Bytes& out) {
    out.assign(outSize, 0xEE);
    return kit::Decompress(block.data(), block.size(), kit::KeyStream(kit::FallbackKeyBytes()), 0, out.data(),
                           out.size());
}

TEST(DecompressorTest, ReferencesRepeatAndEscapesStayLiteral) {
    struct Case {
        const char* Name;
        Bytes BlockBytes;
        Bytes Expected;
    };
    Bytes eleven(11, 'A');
    Bytes longRun(1 + 8195, 'q');
    const Case cases[] = {
        // D = 1, L = 10: code 6 << 3, one distance byte of 0.
        {"distance one", Block(11, 0xFE, {'A', 0xFE, 0x30, 0x00}), eleven},
        // A code above the escape byte is stored one higher.
        {"code above escape", Block(11, 0x10, {'A', 0x10, 0x31, 0x00}), eleven},
        {"escaped escape", Block(3, 0x10, {'x', 0x10, 0x10, 'y'}), Text("x\x10y")},
        // Longest reference: 31 in the code, 255 * 32 in the extra byte.
        {"longest", Block(8196, 0x00, {'q', 0x00, 0xFD, 0xFF, 0x00}), longRun},
        {"two-byte distance", Block(8, 0x00, {'a', 'b', 'c', 'd', 0x00, 0x02, 0x03, 0x00}), Text("abcdabcd")},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_TRUE(Expand(c.BlockBytes, c.Expected.size(), out)) << c.Name;
        EXPECT_EQ(out, c.Expected) << c.Name;
    }
}

TEST(DecompressorTest, MalformedBlocksAreRejected) {
    struct Case {
        const char* Name;
        Bytes BlockBytes;
        size_t OutSize;
    };
    Bytes wrongBlockSize = Block(4, 0xFE, {'a', 'b', 'c', 'd'});
    wrongBlockSize[4] = 99;
    const Case cases[] = {
        {"reference before the start", Block(11, 0xFE, {'A', 0xFE, 0x30, 0x01}), 11},
        {"reference past the stated size", Block(5, 0xFE, {'A', 0xFE, 0x30, 0x00}), 5},
        {"literal past the stated size", Block(2, 0xFE, {'a', 'b', 'c'}), 2},
        {"stream shorter than stated", Block(5, 0xFE, {'a', 'b'}), 5},
        {"head states another size", Block(6, 0xFE, {'a', 'b', 'c', 'd'}), 4},
        {"head states another block size", wrongBlockSize, 4},
        {"ends after the escape byte", Block(2, 0xFE, {'a', 0xFE}), 2},
        {"ends inside the distance", Block(20, 0xFE, {'a', 'b', 0xFE, 0x31, 0x00}), 20},
        {"ends before the length byte", Block(40, 0xFE, {'a', 0xFE, 0x04}), 40},
        {"distance size code 3", Block(9, 0xFE, {'a', 0xFE, 0x03, 0, 0, 0, 0}), 9},
        {"shorter than its head", Bytes{1, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        Bytes out;
        EXPECT_FALSE(Expand(c.BlockBytes, c.OutSize, out)) << c.Name;
    }
}

TEST(CompressorTest, BlocksExpandToTheirContentsAcrossAllDistanceSizes) {
    // A 70000-byte stretch repeated: its references need three distance bytes.
    Bytes far = Repetitive(70000);
    far.insert(far.end(), far.begin(), far.begin() + 70000);
    const Bytes inputs[] = {Repetitive(100000), far, Bytes(50000, 0xFF), Text("abcabcabcabcabcabcabc")};
    for (const Bytes& input : inputs) {
        auto block = datapack::CompressBlock(input);
        ASSERT_TRUE(block);
        EXPECT_LT(block->size(), input.size());
        Bytes out;
        ASSERT_TRUE(Expand(*block, input.size(), out));
        EXPECT_EQ(out, input);
    }
    EXPECT_LT(datapack::CompressBlock(far)->size(), 70000 + 70000 / 50);
    EXPECT_FALSE(datapack::CompressBlock(Text("abc")));  // would not shrink
}

// Through a long stretch of noise the match search thins out (so that packing stays linear); it
// still finds what repeats after the noise, and the block still expands to its contents.
TEST(CompressorTest, DataAfterALongStretchOfNoiseStillCompresses) {
    Bytes noise(300000);
    uint32_t state = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    const Bytes text = Repetitive(30000);
    Bytes input = text;
    input.insert(input.end(), noise.begin(), noise.end());
    input.insert(input.end(), text.begin(), text.end());
    EXPECT_FALSE(datapack::CompressBlock(noise)) << "noise does not shrink";
    auto block = datapack::CompressBlock(input);
    ASSERT_TRUE(block);
    const size_t alone = datapack::CompressBlock(text)->size();
    EXPECT_LT(block->size(), noise.size() + noise.size() / 100 + alone + 200) << "the text after the noise was not matched";
    Bytes out;
    ASSERT_TRUE(Expand(*block, input.size(), out));
    EXPECT_EQ(out, input);
}

// A small unscrambled version-6 archive and the file positions of its fields, for damaging it.
class HostileArchiveTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        WriteFile("Data/a.txt", Text(std::string(400, 'a') + "tail"));
        WriteFile("Data/sub/b.bin", Text("bbbb"));
        datapack::PackOptions plain;
        plain.FallbackKey = true;
        ASSERT_EQ(datapack::PackFolder("Data", "Data.DXA", plain), "");
        fs::remove_all("Data");
        original = ReadFile("Data.DXA");
        auto header = kit::ParseHeader(original.data(), original.size());
        ASSERT_TRUE(header);
        tables = header->TablesStart;
        fileTable = tables + header->FileTableOffset;
        dirTable = tables + header->DirTableOffset;
        Bytes check;
        ASSERT_TRUE(ReadThroughKit("Data/a.txt", check));
        ASSERT_TRUE(ReadThroughKit("Data/sub/b.bin", check));
    }

    void Put(Bytes& bytes, uint64_t position, uint64_t value, size_t size = 8) {
        for (size_t i = 0; i < size && position + i < bytes.size(); ++i)
            bytes[position + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // Entries: 0 a.txt, 1 sub, 2 sub/b.bin. Directory records: 0 root, 1 sub.
    uint64_t Entry(int index, int field) const { return fileTable + 64 * index + field; }
    uint64_t Dir(int index, int field) const { return dirTable + 32 * index + field; }

    Bytes original;
    uint64_t tables = 0, fileTable = 0, dirTable = 0;
};

constexpr int NameOffset = 0, DataOffset = 40, DataSize = 48, StoredSize = 56;
constexpr int EntryCount = 16, FirstEntry = 24;

TEST_F(HostileArchiveTest, DamagedArchivesFailCleanly) {
    struct Case {
        const char* Name;
        std::function<void(Bytes&)> Damage;
    };
    const uint64_t huge = 0xFFFFFFFFFFFFFFF0ull;
    const Case cases[] = {
        {"truncated header", [](Bytes& b) { b.resize(20); }},
        {"truncated tables", [](Bytes& b) { b.resize(b.size() - 10); }},
        {"version 7", [&](Bytes& b) { Put(b, 2, 7, 2); }},
        {"table size of gigabytes", [&](Bytes& b) { Put(b, 4, 0xF0000000u, 4); }},
        {"tables start overflowing", [&](Bytes& b) { Put(b, 16, huge); }},
        {"file table past the block", [&](Bytes& b) { Put(b, 24, 1u << 30); }},
        {"directory table past the block", [&](Bytes& b) { Put(b, 32, huge); }},
        {"data start past the end", [&](Bytes& b) { Put(b, 8, 1u << 30); }},
        {"name record past the table", [&](Bytes& b) { Put(b, Entry(1, NameOffset), 1u << 20); }},
        {"name words past the table", [&](Bytes& b) { Put(b, tables + 0, 0xFFFF, 2); }},
        {"directory record outside the table", [&](Bytes& b) { Put(b, Entry(1, DataOffset), huge); }},
        {"entry count of billions", [&](Bytes& b) { Put(b, Dir(0, EntryCount), huge); }},
        {"first entry past the table", [&](Bytes& b) { Put(b, Dir(0, FirstEntry), huge); }},
        {"data offset overflowing", [&](Bytes& b) {
             Put(b, Entry(0, DataOffset), huge);
             Put(b, Entry(2, DataOffset), huge);
         }},
        {"stored size past the end", [&](Bytes& b) { Put(b, Entry(0, StoredSize), 1u << 30); }},
        {"data size of gigabytes", [&](Bytes& b) {
             Put(b, Entry(0, DataSize), 0xFFFFFFF0u);
             Put(b, Entry(2, DataSize), 1ull << 40);
         }},
        {"block head disagreeing with the entry", [&](Bytes& b) { Put(b, Entry(0, DataSize), 405); }},
        {"stored size below the block head", [&](Bytes& b) { Put(b, Entry(0, StoredSize), 3); }},
    };
    for (const Case& c : cases) {
        Bytes damaged = original;
        c.Damage(damaged);
        WriteFile("Data.DXA", damaged);
        kit::SetArchiveKey(GameKey);
        Bytes read;
        EXPECT_FALSE(ReadThroughKit("Data/a.txt", read) && read == Text(std::string(400, 'a') + "tail") &&
                     ReadThroughKit("Data/sub/b.bin", read))
            << c.Name;
    }
}

TEST_F(HostileArchiveTest, DirectoryLoopsEndAndListingRejectsThem) {
    // sub's record points back at the root, and the root's entries include sub itself.
    Bytes looped = original;
    Put(looped, Entry(1, DataOffset), 0);
    WriteFile("Data.DXA", looped);
    kit::SetArchiveKey(GameKey);
    Bytes read;
    EXPECT_TRUE(ReadThroughKit("Data/sub/sub/sub/sub/a.txt", read));  // a lookup walks only the path
    auto archive = kit::Archive::Open("Data.DXA", kit::FallbackKeyBytes());
    ASSERT_TRUE(archive);
    std::vector<kit::Archive::ListedFile> files;
    EXPECT_FALSE(archive->List(files));
}

TEST_F(HostileArchiveTest, AnArchiveUnderAnotherKeyIsPassedOverForTheLooseFile) {
    WriteFile("Keyed/x.txt", Text("archived"));
    ASSERT_EQ(datapack::PackFolder("Keyed", "Keyed.DXA", {.Key = "another"}), "");
    WriteFile("Keyed/x.txt", Text("loose"));
    Bytes read;
    ASSERT_TRUE(ReadThroughKit("Keyed/x.txt", read));
    EXPECT_EQ(read, Text("loose"));
}

}  // namespace

namespace {

// Archives answer only inside the game folder (the working directory): an archive named after an
// ancestor, or one for the folder the game names its save folder, never hides the loose files.
TEST_F(ArchiveTest, ArchivesAreLookedForOnlyInsideTheGameFolderAndNeverForData) {
    const fs::path game = dir / "game";
    WriteFile(game / "Image/x.txt", Text("loose picture"));
    WriteFile(game / "data/HitoriScore.kmr", Text("loose table"));
    WriteFile(game / "Stage/s.txt", Text("loose stage"));
    // "game.DXA" beside the game folder would answer for every path in it if ancestors were probed.
    WriteFile("Ancestor/Image/x.txt", Text("ancestor"));
    WriteFile("Ancestor/data/HitoriScore.kmr", Text("ancestor"));
    ASSERT_EQ(datapack::PackFolder("Ancestor", "game.DXA", {.Key = GameKey}), "");
    WriteFile("Saved/HitoriScore.kmr", Text("archived table"));
    ASSERT_EQ(datapack::PackFolder("Saved", (game / "data.DXA").string(), {.Key = GameKey}), "");
    WriteFile("Packed/s.txt", Text("archived stage"));
    ASSERT_EQ(datapack::PackFolder("Packed", (game / "Stage.DXA").string(), {.Key = GameKey}), "");
    kit::SetArchiveKey(GameKey);
    kit::SetSaveFolder("data", "");
    fs::current_path(game);
    struct Case {
        std::string Path;
        const char* Expected;
    };
    const Case cases[] = {
        {"Image/x.txt", "loose picture"},
        {"data/HitoriScore.kmr", "loose table"},
        {"./data/../data/HitoriScore.kmr", "loose table"},
        {"Stage/s.txt", "archived stage"},
        {(game / "Stage/s.txt").string(), "archived stage"},
        // Outside the game folder a path is the system's: no archive is looked for.
        {"../game/Stage/s.txt", "loose stage"},
        {(dir / "Ancestor/Image/x.txt").string(), "ancestor"},
    };
    for (const Case& c : cases) {
        Bytes read;
        EXPECT_TRUE(ReadThroughKit(c.Path, read)) << c.Path;
        EXPECT_EQ(read, Text(c.Expected)) << c.Path;
    }
    kit::SetSaveFolder("", "");
}

// The game folder's own path may hold a backslash; only the data path is split at it.
TEST_F(ArchiveTest, AGameFolderWithABackslashInItsPathIsTakenAsItIs) {
    const fs::path game = dir / "odd\\name";
    WriteFile(game / "Packed/Title/a.txt", Text("archived"));
    WriteFile(game / "Loose/b.txt", Text("loose"));
    ASSERT_EQ(datapack::PackFolder((game / "Packed").string(), (game / "Image.DXA").string(), {.Key = GameKey}), "");
    kit::SetArchiveKey(GameKey);
    fs::current_path(game);
    Bytes read;
    EXPECT_TRUE(ReadThroughKit("Image\\Title\\a.txt", read));
    EXPECT_EQ(read, Text("archived"));
    EXPECT_TRUE(ReadThroughKit("Loose/b.txt", read));
    EXPECT_EQ(read, Text("loose"));
    EXPECT_TRUE(ReadThroughKit((game / "Image/Title/a.txt").string(), read));
}

// A block of one zero byte followed by distance-1 references up to `size` bytes: the most output a
// block of its length can give, so an entry claiming `size` expands in full.
Bytes ZeroBomb(uint32_t size) {
    Bytes code = {0x00};
    for (uint32_t left = size - 1; left > 0;) {
        const uint32_t length = std::min<uint32_t>(left, 8195);
        const uint32_t extra = (length - 4) / 32;
        const uint8_t m = static_cast<uint8_t>(((length - 4) % 32) << 3 | (extra ? 4 : 0));
        code.push_back(0xFF);
        code.push_back(m);
        if (extra) code.push_back(static_cast<uint8_t>(extra));
        code.push_back(0x00);
        left -= length;
    }
    return Block(size, 0xFF, code);
}

size_t ProcStatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::strlen(field)));
    return 0;
}

// An entry claiming more than the bound is refused before anything is allocated for it; one at the
// bound expands once and is handed over without a second copy. Prints the resident memory the
// largest hostile entry costs.
TEST_F(HostileArchiveTest, ExpandedEntriesAreBoundedAndNeverCopied) {
    struct Case {
        uint64_t Claimed;
        bool Reads;
    };
    const Case cases[] = {{kit::LargestExpandedEntry, true}, {kit::LargestExpandedEntry + 1, false}};
    for (const Case& c : cases) {
        const Bytes bomb = ZeroBomb(static_cast<uint32_t>(c.Claimed));
        Bytes archive = original;
        // a.txt's data become the bomb, appended at the end of the file.
        auto header = kit::ParseHeader(archive.data(), archive.size());
        Put(archive, Entry(0, DataOffset), archive.size() - header->DataStart);
        Put(archive, Entry(0, DataSize), c.Claimed);
        Put(archive, Entry(0, StoredSize), bomb.size());
        archive.insert(archive.end(), bomb.begin(), bomb.end());
        WriteFile("Data.DXA", archive);
        kit::SetArchiveKey(GameKey);

        std::ofstream("/proc/self/clear_refs") << "5";  // restarts the peak below
        const size_t before = ProcStatusKib("VmRSS:");
        {
            Bytes read;
            EXPECT_EQ(ReadThroughKit("Data/a.txt", read), c.Reads) << c.Claimed;
            if (c.Reads) {
                EXPECT_EQ(read.size(), c.Claimed);
            }
        }
        const size_t grown = ProcStatusKib("VmHWM:") - before;
        std::printf("hostile entry claiming %llu bytes: %s, resident memory grew by at most %.1f MiB\n",
                    static_cast<unsigned long long>(c.Claimed), c.Reads ? "read" : "refused", grown / 1024.0);
        EXPECT_LT(grown * 1024, c.Reads ? c.Claimed + c.Claimed / 4 : 4ull << 20);
    }
}

}  // namespace
