// A stage chunk as the map reads it: a loose text file opened through the kit's file layer and
// scanned one integer at a time until the scanner finds no more. Every successful scan must use
// up at least one digit, so a file can never keep the reader busy for longer than its length.
#include <cstdint>
#include <cstdlib>

#include "kit/Kit.h"
#include "tests/fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScratchFolder::Get().Write("Stage/Stage00.txt", data, size);
    const int file = KitFileOpen("Stage/Stage00.txt", 0);
    if (file == 0) std::abort();
    size_t digits = 0;
    for (size_t i = 0; i < size; ++i) digits += data[i] >= '0' && data[i] <= '9';
    size_t numbers = 0;
    int value = 0;
    while (KitFileScan(file, "%d", &value) == 1) {
        if (++numbers > digits) std::abort();
    }
    if (KitFileClose(file) != 0) std::abort();
    return 0;
}
