#include "PrivateDataCopy.h"

#include <filesystem>
#include <system_error>

#include "kit/platform/Files.h"

namespace fs = std::filesystem;

namespace {

// The game's paths are UTF-8; std::filesystem takes a plain string in the system's legacy code
// page on Windows, so paths cross as UTF-8 (platform::PathOf the other way).
std::string Utf8Of(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace

PrivateDataCopy::PrivateDataCopy(const std::string& source) {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error) return;
    const std::string folder = platform::MakeUniqueFolder(Utf8Of(temp / "hoshifuru-bot-"));
    if (folder.empty()) return;
    fs::copy(platform::PathOf(source), platform::PathOf(folder), fs::copy_options::recursive, error);
    if (error) {
        fs::remove_all(platform::PathOf(folder), error);
        return;
    }
    Folder = folder;
}

PrivateDataCopy::~PrivateDataCopy() {
    std::error_code error;
    if (!Folder.empty()) fs::remove_all(platform::PathOf(Folder), error);
}
