// The headless runner's input scripts: any text either parses or names the line it stopped at,
// and a script that parses only ever names the keyboard or pads 1 to 4.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kit/KitHeadless.h"
#include "kit/input/ScanCodes.h"
#include "input/InputScript.h"

// The kit's name lookup without the rest of the headless driver, which the parser does not use.
int KitScanCodeByName(const char* name) { return kit::ScanCodeByName(name); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    InputScript script;
    int errorLine = -1;
    std::string error;
    const bool parsed = script.Parse(in, errorLine, error);
    if (!parsed) {
        if (errorLine < 1 || error.empty()) std::abort();
        return 0;
    }
    if (errorLine != 0) std::abort();
    for (int pad : script.Pads())
        if (pad < 1 || pad > 4) std::abort();
    for (const ScriptEvent& event : script.EventsAt(0))
        if (event.Input.Pad < 0 || event.Input.Pad > 4) std::abort();
    return 0;
}
