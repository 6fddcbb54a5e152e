/*
 * Keeps the load log in one static vector: RecordLoad appends only while keeping is on,
 * ClearLoadLog empties it, and LoadRecords returns it by reference.
 */
#include "kit/base/LoadLog.h"

namespace kit {

namespace {
std::vector<LoadRecord> Records;
bool Keeping = false;
}  // namespace

void RecordLoad(const std::string& path, bool loaded) {
    if (Keeping) Records.push_back({path, loaded});
}

void KeepLoadLog(bool keep) { Keeping = keep; }

void ClearLoadLog() { Records.clear(); }

const std::vector<LoadRecord>& LoadRecords() { return Records; }

}  // namespace kit
