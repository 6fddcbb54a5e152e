/*
 * Collects load records in a process-wide vector only while KeepLoadLog(true) holds; ClearLoadLog
 * empties it and KitHeadlessLoadLog returns it by reference.
 */
#include "kit/log/LoadLog.h"

#include "kit/KitHeadless.h"
#include "kit/driver/KitState.h"

namespace kit {

namespace {
std::vector<KitLoadRecord> Records;
bool Keeping = false;
}  // namespace

void RecordLoad(const std::string& path, bool loaded) {
    if (Keeping) Records.push_back({path, loaded});
}

void KeepLoadLog(bool keep) { Keeping = keep; }

void ClearLoadLog() { Records.clear(); }

}  // namespace kit

const std::vector<KitLoadRecord>& KitHeadlessLoadLog() { return kit::Records; }
