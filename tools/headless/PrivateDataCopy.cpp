#include "PrivateDataCopy.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

PrivateDataCopy::PrivateDataCopy(const std::string& source) {
    std::string pattern = (fs::temp_directory_path() / "hoshifuru-bot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    std::error_code error;
    fs::copy(source, pattern, fs::copy_options::recursive, error);
    if (error) {
        fs::remove_all(pattern, error);
        return;
    }
    Folder = pattern;
}

PrivateDataCopy::~PrivateDataCopy() {
    std::error_code error;
    if (!Folder.empty()) fs::remove_all(Folder, error);
}
