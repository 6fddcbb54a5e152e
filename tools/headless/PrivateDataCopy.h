// A throw-away copy of a data folder, for bot runs that damage files on purpose.
#pragma once

#include <string>

class PrivateDataCopy {
public:
    // Copies `source` into a new temporary folder; Path() is empty when that failed.
    explicit PrivateDataCopy(const std::string& source);
    ~PrivateDataCopy();
    PrivateDataCopy(const PrivateDataCopy&) = delete;
    PrivateDataCopy& operator=(const PrivateDataCopy&) = delete;

    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
};
