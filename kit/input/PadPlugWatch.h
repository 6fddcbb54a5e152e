// Notices a device being plugged in, by watching the folder where the system makes its input
// device files (/dev/input), without blocking and without polling the devices themselves.
#pragma once

#include <string>

namespace kit {

class PadPlugWatch {
public:
    explicit PadPlugWatch(const std::string& folder);
    ~PadPlugWatch();
    PadPlugWatch(const PadPlugWatch&) = delete;
    PadPlugWatch& operator=(const PadPlugWatch&) = delete;

    // Whether the watch could be set up; without it no plug-in is ever noticed.
    bool Watching() const { return Watch >= 0; }
    // True when a device file appeared (or was made ready) since the last call.
    bool Plugged();

private:
    int Fd = -1;
    int Watch = -1;
};

}  // namespace kit
