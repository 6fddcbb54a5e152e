#include "kit/log/LoadLog.h"

#include "kit/KitHeadless.h"
#include "kit/driver/KitState.h"

namespace kit {

namespace {
std::vector<KitLoadRecord> Records;
}

void RecordLoad(const std::string& path, bool loaded) {
    if (HeadlessSelected() && HeadlessOptions().logLoads) Records.push_back({path, loaded});
}

void ClearLoadLog() { Records.clear(); }

}  // namespace kit

const std::vector<KitLoadRecord>& KitHeadlessLoadLog() { return kit::Records; }
