// Desync report files, which the headless runner reads: any bytes either are refused or read as
// a report that writes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "session/DesyncReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<DesyncReport> report = ParseDesyncReport(bytes);
    if (!report) return 0;
    const std::vector<uint8_t> written = EncodeDesyncReport(*report);
    if (written.size() != size || !std::equal(written.begin(), written.end(), bytes.begin())) std::abort();
    return 0;
}
