// The record of every load the kit was asked for, read back by the headless tools through
// KitHeadlessLoadLog. Every kit loader (pictures, sounds, text files) reports here.
#pragma once

#include <string>

namespace kit {

// Appends one entry; repeated loads of a cached path are recorded again. Only the headless
// driver keeps the log, and only when its options ask for it, so long sessions never grow it.
void RecordLoad(const std::string& path, bool loaded);

}  // namespace kit
