/*
 * Points XCOMPOSEFILE at /dev/null for the object's lifetime, keeping any earlier value to restore
 * afterwards, or unsetting the variable when there was none.
 */
#include "kit/driver/SkippedComposeTable.h"

#include <cstdlib>

namespace kit {

namespace {

constexpr const char* ComposeFileVariable = "XCOMPOSEFILE";

}  // namespace

SkippedComposeTable::SkippedComposeTable() {
    // Copied now, since a later setenv may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv(ComposeFileVariable)) Previous = previous;
    setenv(ComposeFileVariable, "/dev/null", 1);
}

SkippedComposeTable::~SkippedComposeTable() {
    if (Previous)
        setenv(ComposeFileVariable, Previous->c_str(), 1);
    else
        unsetenv(ComposeFileVariable);
}

}  // namespace kit
