// Writes input changes as an input script, so that a bot session can be replayed with --script.
#pragma once

#include <cstdio>
#include <string>

#include "input/InputScript.h"

class ScriptRecorder {
public:
    // false when the file cannot be written. The script starts with the given comment lines.
    bool Open(const std::string& path, const std::string& heading = "# recorded by hoshifuru-headless --bot\n");
    ~ScriptRecorder();
    void Record(int frame, const ScriptInput& input, bool down);
    // Closes the script; false when any of what was recorded did not reach the file (a full disk).
    // Nothing is recorded after it.
    bool Close();

    // The script name of an input ("A", "pad2:B3", "pad1:UP"); empty when it has none.
    static std::string NameOf(const ScriptInput& input);

private:
    std::FILE* File = nullptr;
};
