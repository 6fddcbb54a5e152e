// The browser has no device folder to watch: its gamepad support tells SDL of every pad itself.
#include "kit/input/PadPlugWatch.h"

namespace kit {

PadPlugWatch::PadPlugWatch(const std::string&) {}

PadPlugWatch::~PadPlugWatch() = default;

bool PadPlugWatch::Plugged() { return false; }

}  // namespace kit
