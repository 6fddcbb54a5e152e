// datapack: packs a data folder into an archive the game reads, and lists, extracts and verifies
// archives with the game's own reader.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "ProgramInfo.h"
#include "kit/files/Archive.h"
#include "kit/files/LooseFile.h"
#include "kit/platform/Files.h"
#include "kit/platform/Processes.h"
#include "manifest/DataManifest.h"
#include "tools/datapack/ArchiveWriter.h"

namespace fs = std::filesystem;

namespace {

// Printed by main whenever the status is 2: no verb, an unknown verb, invalid options or a wrong
// operand count.
const char* Usage =
    "usage: datapack pack FOLDER [--version 1..6] [--code-page N] [--key KEY | --fallback-key] [--store]\n"
    "       datapack list ARCHIVE [--key KEY | --fallback-key]\n"
    "       datapack extract ARCHIVE DIR [--key KEY | --fallback-key]\n"
    "       datapack verify ARCHIVE FOLDER [--key KEY | --fallback-key]\n";

// Operands are the arguments that are not options, in order. Pack carries the key options that
// list, extract and verify also use for reading. Valid turns false on an unknown "--" option or on
// both key options.
struct Command {
    std::vector<std::string> Operands;
    datapack::PackOptions Pack;
    bool Valid = true;
};

// Rejects empty text, trailing characters, overflow and values above max. strtoul reads "-1" as
// the largest unsigned long with errno 0, so the max test is what turns it away.
bool ParseNumber(const char* text, unsigned long max, unsigned long& out) {
    char* end = nullptr;
    // Cleared first so that an earlier ERANGE does not reject a valid number.
    errno = 0;
    out = std::strtoul(text, &end, 10);
    return *text && !*end && errno == 0 && out <= max;
}

Command Parse(int argc, char** argv) {
    Command command;
    // Starts after the program name and the verb; options may stand anywhere among the operands.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long number = 0;
        // A missing or bad value makes the option fall through to the "--" branch: "--version 7"
        // makes the command invalid, and a trailing "--key" does too.
        if (arg == "--version" && hasValue && ParseNumber(argv[i + 1], 6, number)) {
            command.Pack.Version = static_cast<uint16_t>(number);
            ++i;
        } else if (arg == "--code-page" && hasValue && ParseNumber(argv[i + 1], 65001, number)) {
            command.Pack.CodePage = static_cast<uint32_t>(number);
            ++i;
        } else if (arg == "--key" && hasValue) {
            command.Pack.Key = argv[++i];
        } else if (arg == "--fallback-key") {
            command.Pack.FallbackKey = true;
        } else if (arg == "--store") {
            command.Pack.Store = true;
        } else if (arg.rfind("--", 0) == 0) {
            command.Valid = false;
        } else {
            command.Operands.push_back(arg);
        }
    }
    // The two keys exclude each other; taking either silently would read or write the wrong one.
    if (command.Pack.Key && command.Pack.FallbackKey) command.Valid = false;
    return command;
}

// The fallback key wins; otherwise the key is made from the --key text, or from null when none was
// given. Failure is reported here, so callers only return 1.
std::shared_ptr<kit::Archive> OpenArchive(const std::string& path, const datapack::PackOptions& options) {
    const kit::KeyBytes key = options.FallbackKey
                                  ? kit::FallbackKeyBytes()
                                  : kit::MakeKeyBytes(options.Key ? options.Key->c_str() : nullptr);
    auto archive = kit::Archive::Open(path, key);
    if (!archive) std::cerr << "datapack: not a readable archive: " << path << "\n";
    return archive;
}

bool ListFiles(const kit::Archive& archive, std::vector<kit::Archive::ListedFile>& files) {
    if (archive.List(files)) return true;
    std::cerr << "datapack: the archive's directory tree is malformed\n";
    return false;
}

// False when the entry cannot be opened or cannot be read to its end.
bool ReadEntry(const kit::Archive& archive, const kit::Archive::ListedFile& file, std::vector<uint8_t>& out) {
    auto stream = archive.OpenEntry(file.Entry);
    return stream && stream->ReadRest(out);
}

// Status 2 on a wrong operand count makes main print the usage; 1 when packing reports a problem.
int Pack(const Command& command) {
    if (command.Operands.size() != 1) return 2;
    // "Image/", "./Image" and "." all name a folder whose archive sits beside it.
    fs::path folder = fs::absolute(command.Operands[0]).lexically_normal();
    // For "Image/", lexically_normal gives a path ending in a slash with an empty filename;
    // parent_path strips that. "." becomes "cwd/." and then "cwd/", which ends as "cwd".
    if (folder.filename().empty()) folder = folder.parent_path();
    const std::string archive = Data::ArchiveOf(folder.string().c_str());
    const std::string problem = datapack::PackFolder(folder.string(), archive, command.Pack);
    if (!problem.empty()) {
        std::cerr << "datapack: " << problem << "\n";
        return 1;
    }
    std::cout << archive << " " << fs::file_size(archive) << " bytes\n";
    return 0;
}

// Prints one header line, then for each file its data size, its stored size or "stored" when not
// compressed, and its path, separated by tabs.
int List(const Command& command) {
    if (command.Operands.size() != 1) return 2;
    auto archive = OpenArchive(command.Operands[0], command.Pack);
    std::vector<kit::Archive::ListedFile> files;
    if (!archive || !ListFiles(*archive, files)) return 1;
    const auto& layout = archive->Header().Layout;
    std::cout << "version " << layout.Version << ", code page " << archive->Header().CodePage
              << (archive->UsesFallbackKey() ? ", fallback key" : "") << "\n";
    for (const auto& file : files) {
        std::cout << file.Entry.DataSize << "\t";
        if (kit::IsCompressed(layout, file.Entry))
            std::cout << file.Entry.StoredSize;
        else
            std::cout << "stored";
        std::cout << "\t" << file.Path << "\n";
    }
    return 0;
}

int Extract(const Command& command) {
    if (command.Operands.size() != 2) return 2;
    auto archive = OpenArchive(command.Operands[0], command.Pack);
    std::vector<kit::Archive::ListedFile> files;
    if (!archive || !ListFiles(*archive, files)) return 1;
    std::error_code ec;
    // An error here is ignored: the Inspect check below catches a failed creation and an existing
    // path that is not a folder.
    fs::create_directories(command.Operands[1], ec);
    const std::string dir = command.Operands[1];
    if (platform::Inspect(dir).Kind != platform::EntryKind::Folder) {
        std::cerr << "datapack: cannot enter " << dir << "\n";
        return 1;
    }
    int status = 0;
    // A file that fails does not stop the loop; the status becomes 1 and the other files are still
    // written.
    for (const auto& file : files) {
        // The listing admits only plain names as components, so every path stays inside DIR.
        std::vector<uint8_t> bytes;
        if (!ReadEntry(*archive, file, bytes) ||
            !platform::WriteInside(dir, file.Path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
            std::cerr << "datapack: cannot extract " << file.Path << "\n";
            status = 1;
        }
    }
    return status;
}

// Two passes. First, each listed file must exist in the folder with the same bytes. Then every
// regular file in the folder must be in the listing, compared by its generic relative path with
// forward slashes.
int Verify(const Command& command) {
    if (command.Operands.size() != 2) return 2;
    auto archive = OpenArchive(command.Operands[0], command.Pack);
    std::vector<kit::Archive::ListedFile> files;
    if (!archive || !ListFiles(*archive, files)) return 1;
    const fs::path folder = command.Operands[1];
    int status = 0;
    std::set<std::string> packed;
    for (const auto& file : files) {
        packed.insert(file.Path);
        std::vector<uint8_t> bytes, expected;
        // A folder, FIFO or device of the same name is not the packed file: it is only in the archive.
        auto loose = kit::LooseFile::Open((folder / file.Path).string());
        if (!loose || !loose->ReadRest(expected)) {
            std::cerr << "only in the archive: " << file.Path << "\n";
            status = 1;
        } else if (!ReadEntry(*archive, file, bytes)) {
            std::cerr << "cannot read back: " << file.Path << "\n";
            status = 1;
        } else if (bytes != expected) {
            std::cerr << "differs: " << file.Path << "\n";
            status = 1;
        }
    }
    std::error_code ec;
    // increment(ec) ends the walk on an error instead of throwing, and the error is reported
    // below.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string relative = fs::relative(it->path(), folder).generic_string();
        if (!packed.count(relative)) {
            std::cerr << "only in the folder: " << relative << "\n";
            status = 1;
        }
    }
    if (ec) {
        std::cerr << "datapack: cannot walk " << folder << "\n";
        status = 1;
    }
    // The count appears only when nothing differed.
    if (status == 0) std::cout << files.size() << " files verified\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseUtf8Arguments(argc, argv);
    // A non-negative answer ends the program with that status before any verb is read.
    if (const int answered = AnswerStandardOption(argc, argv, "datapack", Usage); answered >= 0) return answered;
    if (argc < 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string verb = argv[1];
    const Command command = Parse(argc, argv);
    // Starts at 2 so that an unknown verb or invalid options print the usage.
    int status = 2;
    if (command.Valid) {
        if (verb == "pack") status = Pack(command);
        else if (verb == "list") status = List(command);
        else if (verb == "extract") status = Extract(command);
        else if (verb == "verify") status = Verify(command);
    }
    if (status == 2) std::cerr << Usage;
    return status;
}
