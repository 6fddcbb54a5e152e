// The folder a file-layer target works in. The kit reads data paths relative to the working
// directory, so the target enters a private folder of its own once and writes each input there
// under the name the game would read.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder {
public:
    static ScratchFolder& Get() {
        static ScratchFolder folder;
        return folder;
    }

    // Replaces the file at `relative` with the bytes, making its folders as needed.
    void Write(const std::string& relative, const uint8_t* data, size_t size) {
        const std::filesystem::path path = Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) std::abort();
    }

private:
    ScratchFolder() {
        char name[] = "/tmp/hoshi-fuzz-XXXXXX";
        if (!mkdtemp(name) || chdir(name) != 0) std::abort();
        Root = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }

    std::filesystem::path Root;
};
