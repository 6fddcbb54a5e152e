/*
 * Holds posted notices in one static vector until TakeSaveNotices swaps it out for an empty one in
 * a single step.
 */
#include "save/SaveNotices.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t MaxWaiting = 8;

std::vector<SaveNotice>& Waiting() {
    static std::vector<SaveNotice> waiting;
    return waiting;
}

}  // namespace

void PostSaveNotice(SaveNotice notice) {
    std::vector<SaveNotice>& waiting = Waiting();
    // A ninth notice is dropped, and so is one equal in trouble, path and reason to a notice still
    // waiting.
    if (waiting.size() >= MaxWaiting || std::find(waiting.begin(), waiting.end(), notice) != waiting.end()) return;
    waiting.push_back(std::move(notice));
}

std::vector<SaveNotice> TakeSaveNotices() { return std::exchange(Waiting(), {}); }
