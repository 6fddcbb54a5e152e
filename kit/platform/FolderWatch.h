// Notices new files in a folder without blocking and without polling what is in it (the input
// devices' folder, where a plugged pad appears).
#pragma once

#include <string>

namespace platform {

class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Whether the watch could be set up; without it nothing is ever noticed.
    bool Watching() const { return Watch >= 0; }
    // True when a file appeared, was moved in or had its permissions changed since the last call.
    bool Changed();

private:
    int Handle = -1;
    int Watch = -1;
};

}  // namespace platform
