/*
 * Writes one text line per input change into a script file, in the form "frame down|up name". Open
 * creates the file and writes the heading first; Record turns each input into its script name
 * through NameOf and drops inputs that have none; Close flushes the file and reports whether
 * everything reached it, and the destructor calls Close, so a recorder that is never closed still
 * ends its file. Keyboard names come from a table built once, by asking the kit for the scan code
 * of every name a script can use.
 */
#include "input/ScriptRecorder.h"

#include <map>

#include "kit/KitHeadless.h"
#include "kit/platform/Files.h"

namespace {

// Every key a script can name, so that a scan code can be written back by name.
const std::map<int, std::string>& KeyNames() {
    // Built once, on first use. If two names give the same scan code, emplace keeps the one that
    // comes first in the candidate list. Names the kit does not know (code below 0) are left out,
    // and such keys are never recorded.
    static const std::map<int, std::string> names = [] {
        std::vector<std::string> candidates = {
            "ESCAPE", "RETURN", "SPACE", "TAB", "BACK", "UP", "DOWN", "LEFT", "RIGHT", "PERIOD", "COMMA",
            "SLASH", "BACKSLASH", "MINUS", "EQUALS", "SEMICOLON", "APOSTROPHE", "GRAVE", "LBRACKET",
            "RBRACKET", "LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LMENU", "RMENU", "CAPITAL", "HOME",
            "END", "PRIOR", "NEXT", "INSERT", "DELETE", "NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3",
            "NUMPAD4", "NUMPAD5", "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9", "NUMPADENTER", "YEN",
            "KANJI", "CONVERT", "NOCONVERT", "KANA"};
        // emplace_back(1, c) makes a one-character string such as "A".
        for (char c = 'A'; c <= 'Z'; ++c) candidates.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) candidates.emplace_back(1, c);
        for (int f = 1; f <= 12; ++f) candidates.push_back("F" + std::to_string(f));
        std::map<int, std::string> byCode;
        for (const std::string& name : candidates) {
            const int code = KitScanCodeByName(name.c_str());
            if (code >= 0) byCode.emplace(code, name);
        }
        return byCode;
    }();
    return names;
}

}  // namespace

bool ScriptRecorder::Open(const std::string& path, const std::string& heading) {
    // In binary, as traces are: a recording made on Windows is the same bytes as one made here.
    File = platform::OpenStream(path, "wb");
    if (File) std::fputs(heading.c_str(), File);
    return File != nullptr;
}

ScriptRecorder::~ScriptRecorder() { Close(); }

// Closing twice, or without ever opening, reports success, since the first close sets File back to
// nullptr.
bool ScriptRecorder::Close() {
    if (!File) return true;
    // The flush and error state are checked before fclose, because a write that failed earlier,
    // such as on a full disk, only shows up here.
    const bool written = std::fflush(File) == 0 && std::ferror(File) == 0;
    const bool closed = std::fclose(File) == 0;
    File = nullptr;
    return written && closed;
}

std::string ScriptRecorder::NameOf(const ScriptInput& input) {
    // Pad 0 is the keyboard, and Code is then a scan code.
    if (input.Pad == 0) {
        auto it = KeyNames().find(input.Code);
        return it == KeyNames().end() ? std::string() : it->second;
    }
    // Pad codes 0..3 follow the direction bits of KitGetJoypadState. Code 4 and up is button Code
    // - 3, so code 6 on pad 2 gives "pad2:B3".
    static const char* const directions[] = {"DOWN", "LEFT", "RIGHT", "UP"};
    const std::string pad = "pad" + std::to_string(input.Pad) + ":";
    if (input.Code < 4) return pad + directions[input.Code];
    return pad + "B" + std::to_string(input.Code - 4 + 1);
}

void ScriptRecorder::Record(int frame, const ScriptInput& input, bool down) {
    if (!File) return;
    const std::string name = NameOf(input);
    // An input with no name is dropped silently, so the script holds only what it can name.
    if (!name.empty()) std::fprintf(File, "%d %s %s\n", frame, down ? "down" : "up", name.c_str());
}
