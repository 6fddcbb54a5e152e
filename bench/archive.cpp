// What the data archives cost and save, in one run over the data set:
// - decompression throughput of the packed files against zlib's inflate of the same files
//   compressed at level 6, and against memcpy;
// - the packed size of the whole data set against zlib level 6, file by file;
// - loading every picture of the title and mode select scenes from the archive against loose files;
// - packing speed in MB/s, on the data set's pictures and on incompressible noise of 1, 4 and 16 MB.
//
// Usage: bench-archive [DATA_DIR]   (default: build/game, else game, from the working folder)
// DATA_DIR holds the loose folders Image/ BGM/ SE/ Stage/ or their archives; the bench packs (or
// extracts) what is missing into a temporary folder with the datapack beside this program, using
// the data set's key.
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ArchiveKey.h"
#include "kit/Kit.h"
#include "kit/KitHeadless.h"
#include "kit/files/Archive.h"
#include "kit/files/Decompressor.h"
#include "manifest/DataManifest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

fs::path FindData(int argc, char** argv) {
    if (argc > 1) return fs::absolute(argv[1]);
    for (const char* candidate : {"build/game", "game"})
        if (fs::exists(fs::path(candidate) / Data::PictureFolder) ||
            fs::exists(fs::path(candidate) / Data::ArchiveOf(Data::PictureFolder)))
            return fs::absolute(candidate);
    return {};
}

bool Run(const std::string& command) {
    if (std::system(command.c_str()) == 0) return true;
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    return false;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Lays out WORK/src/NAME (the loose folder) and WORK/src/NAME.DXA (packed from it) for every folder.
bool Prepare(const fs::path& data, const fs::path& work, const fs::path& datapack) {
    fs::create_directories(work / "src");
    const std::string key = std::string(" --key '") + ArchiveKey + "'";
    for (const char* name : Data::GameFolders) {
        const fs::path loose = work / "src" / name;
        if (fs::is_directory(data / name)) {
            fs::create_directory_symlink(data / name, loose);
        } else if (fs::exists(data / Data::ArchiveOf(name))) {
            if (!Run(Quoted(datapack) + " extract " + Quoted(data / Data::ArchiveOf(name)) + " " +
                     Quoted(loose) + key))
                return false;
        } else {
            std::fprintf(stderr, "no %s in %s\n", name, data.c_str());
            return false;
        }
        if (!Run(Quoted(datapack) + " pack " + Quoted(loose) + key + " >/dev/null")) return false;
    }
    return true;
}

struct Packed {
    Bytes Block;      // scrambled, as stored
    uint64_t KeyStart;
    Bytes Contents;
    Bytes Zlib;       // the contents at zlib level 6
    std::shared_ptr<kit::Archive> From;
};

struct Sizes {
    uint64_t Files = 0, Original = 0, Stored = 0, Zlib = 0, Archives = 0;
};

Bytes Deflate(const Bytes& contents) {
    uLongf size = compressBound(contents.size());
    Bytes out(size);
    compress2(out.data(), &size, contents.data(), contents.size(), 6);
    out.resize(size);
    return out;
}

bool Collect(const fs::path& work, std::vector<Packed>& compressed, Sizes& sizes) {
    for (const char* name : Data::GameFolders) {
        const fs::path file = work / "src" / Data::ArchiveOf(name);
        auto archive = kit::Archive::Open(file, kit::MakeKeyBytes(ArchiveKey));
        std::vector<kit::Archive::ListedFile> files;
        if (!archive || !archive->List(files)) return false;
        sizes.Archives += fs::file_size(file);
        const auto& layout = archive->Header().Layout;
        for (const auto& f : files) {
            Bytes contents(f.Entry.DataSize);
            auto stream = archive->OpenEntry(f.Entry);
            if (!stream || stream->Read(contents.data(), contents.size()) != contents.size()) return false;
            const Bytes zlib = Deflate(contents);
            ++sizes.Files;
            sizes.Original += contents.size();
            // An archive built on zlib would keep a file raw when deflating does not shrink it.
            sizes.Zlib += std::min(zlib.size(), contents.size());
            if (!kit::IsCompressed(layout, f.Entry)) {
                sizes.Stored += f.Entry.DataSize;
                continue;
            }
            sizes.Stored += f.Entry.StoredSize;
            const uint64_t start = archive->Header().DataStart + f.Entry.DataOffset;
            Packed p{Bytes(f.Entry.StoredSize), layout.KeyFromBlockStart ? f.Entry.DataSize : start,
                     std::move(contents), zlib, archive};
            if (!archive->ReadAt(start, p.Block.data(), p.Block.size())) return false;
            compressed.push_back(std::move(p));
        }
    }
    return true;
}

// Best of several passes, in MB of output per second.
template <typename Pass>
double Throughput(uint64_t bytes, Pass pass) {
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        const auto start = Clock::now();
        pass();
        best = std::min(best, SecondsSince(start));
    }
    return double(bytes) / 1e6 / best;
}

void Decompression(const std::vector<Packed>& compressed) {
    uint64_t bytes = 0;
    size_t largest = 0;
    for (const auto& p : compressed) {
        bytes += p.Contents.size();
        largest = std::max(largest, p.Contents.size());
    }
    Bytes out(largest + 16);
    bool intact = true;
    const double archive = Throughput(bytes, [&] {
        for (const auto& p : compressed)
            intact &= kit::Decompress(p.Block.data(), p.Block.size(), p.From->Key(), p.KeyStart, out.data(),
                                      p.Contents.size());
    });
    const double zlib = Throughput(bytes, [&] {
        for (const auto& p : compressed) {
            uLongf size = out.size();
            intact &= uncompress(out.data(), &size, p.Zlib.data(), p.Zlib.size()) == Z_OK;
        }
    });
    const double copy = Throughput(bytes, [&] {
        for (const auto& p : compressed) std::memcpy(out.data(), p.Contents.data(), p.Contents.size());
    });
    std::printf("decompression over %zu compressed files, %.2f MB out%s\n", compressed.size(), bytes / 1e6,
                intact ? "" : "  (A DECODE FAILED)");
    std::printf("  archive (descrambling included) %9.1f MB/s\n", archive);
    std::printf("  zlib inflate, level 6           %9.1f MB/s\n", zlib);
    std::printf("  memcpy                          %9.1f MB/s\n", copy);
    std::printf("  archive / zlib                  %9.2fx   (target at least 2x)\n", archive / zlib);
}

void SizeReport(const Sizes& s) {
    std::printf("data set: %llu files, %.2f MB\n", (unsigned long long)s.Files, s.Original / 1e6);
    std::printf("  packed contents        %10llu bytes\n", (unsigned long long)s.Stored);
    std::printf("  zlib level 6, per file %10llu bytes\n", (unsigned long long)s.Zlib);
    std::printf("  archive files in all   %10llu bytes\n", (unsigned long long)s.Archives);
    std::printf("  packed / zlib          %10.3f   (target at most 1.25)\n", double(s.Stored) / double(s.Zlib));
}

std::vector<std::string> ScenePictures(const fs::path& imageFolder) {
    std::vector<std::string> pictures;
    for (const char* scene : {"Title", "Config", "ModeSelect"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(imageFolder / scene, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".png")
                pictures.push_back(fs::relative(it->path(), imageFolder.parent_path()).generic_string());
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The kit keeps pictures by path, so every pass loads through a folder of its own.
double LoadAll(const fs::path& folder, const std::vector<std::string>& pictures, int& failed) {
    const auto start = Clock::now();
    for (const auto& picture : pictures)
        if (KitLoadImage((folder / picture).c_str(), 0) == -1) ++failed;
    return SecondsSince(start);
}

void PictureLoading(const fs::path& work) {
    const auto pictures = ScenePictures(work / "src" / Data::PictureFolder);
    KitUseHeadless({.noDraw = true, .mixAudio = false});
    KitSetArchiveKey(ArchiveKey);
    if (KitInit() != 0) {
        std::printf("picture loading: the kit did not start\n");
        return;
    }
    std::vector<double> loose, packed;
    int failed = 0;
    for (int round = 0; round < 9; ++round) {
        const fs::path l = work / ("loose" + std::to_string(round));
        const fs::path p = work / ("packed" + std::to_string(round));
        fs::create_directories(l);
        fs::create_directories(p);
        const std::string archive = Data::ArchiveOf(Data::PictureFolder);
        fs::create_directory_symlink(work / "src" / Data::PictureFolder, l / Data::PictureFolder);
        fs::create_symlink(work / "src" / archive, p / archive);
        // Alternate the order so neither side always finds the page cache warmer.
        if (round % 2) {
            loose.push_back(LoadAll(l, pictures, failed));
            packed.push_back(LoadAll(p, pictures, failed));
        } else {
            packed.push_back(LoadAll(p, pictures, failed));
            loose.push_back(LoadAll(l, pictures, failed));
        }
    }
    KitEnd();
    std::sort(loose.begin(), loose.end());
    std::sort(packed.begin(), packed.end());
    const double l = loose[loose.size() / 2], p = packed[packed.size() / 2];
    std::printf("title and mode select pictures: %zu files%s\n", pictures.size(), failed ? "  (SOME FAILED)" : "");
    std::printf("  loose files   %8.2f ms (median of %zu)\n", l * 1e3, loose.size());
    std::printf("  from archive  %8.2f ms\n", p * 1e3);
    std::printf("  archive / loose %6.3f   (target at most 1.1)\n", p / l);
}

uint64_t BytesUnder(const fs::path& folder) {
    uint64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) total += it->file_size();
    return total;
}

// Packing through the tool, in MB of input a second: the data set's pictures, and noise that does
// not compress at sizes growing fourfold, where a match search that is not linear in the size
// would show as a falling rate.
void Packing(const fs::path& work, const fs::path& datapack) {
    const auto seconds = [&](const fs::path& folder) {
        const auto start = Clock::now();
        const bool packed = Run(Quoted(datapack) + " pack " + Quoted(folder) + " --key '" + ArchiveKey + "' >/dev/null");
        return packed ? SecondsSince(start) : -1.0;
    };
    std::printf("packing with datapack\n");
    const fs::path pictures = work / "src" / Data::PictureFolder;
    const double mb = BytesUnder(pictures) / 1e6;
    std::printf("  the data set's pictures, %5.1f MB  %7.1f MB/s\n", mb, mb / seconds(pictures));
    std::mt19937_64 random(20261214);
    for (const size_t size : {1u << 20, 4u << 20, 16u << 20}) {
        const fs::path folder = work / ("noise" + std::to_string(size >> 20));
        fs::create_directories(folder);
        Bytes noise(size);
        for (size_t i = 0; i + 8 <= size; i += 8) {
            const uint64_t word = random();
            std::memcpy(noise.data() + i, &word, 8);
        }
        std::FILE* file = std::fopen((folder / "noise.bin").c_str(), "wb");
        if (!file || std::fwrite(noise.data(), 1, size, file) != size || std::fclose(file) != 0) return;
        std::printf("  noise (incompressible), %2zu MB   %7.1f MB/s\n", size >> 20, size / 1e6 / seconds(folder));
    }
    std::printf("  (target: the rate on noise stays within a factor of 2 from 1 MB to 16 MB)\n");
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path data = FindData(argc, argv);
    if (data.empty()) {
        std::fprintf(stderr, "usage: bench-archive [DATA_DIR]  (no data set found)\n");
        return 2;
    }
    const fs::path datapack = fs::absolute(argv[0]).parent_path() / "datapack";
    char pattern[] = "/tmp/bench-archive-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    int status = 1;
    std::vector<Packed> compressed;
    Sizes sizes;
    if (Prepare(data, work, datapack) && Collect(work, compressed, sizes)) {
        SizeReport(sizes);
        Decompression(compressed);
        PictureLoading(work);
        Packing(work, datapack);
        status = 0;
    }
    fs::remove_all(work);
    return status;
}
