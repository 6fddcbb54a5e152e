#include "app/SaveNoticeBanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/ScreenWords.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

// The font's columns across the band: 8 pixels each for ASCII, two for anything wider.
constexpr size_t DetailColumns = 76;

bool EndsWith(const std::string& text, const char* tail) {
    const std::string_view end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The file's name alone, as the manifest gives the saved files ("data/HitoriScore.kmr").
const char* NameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// 0 scores, 1 challenge clears, 2 settings (the only other file the game saves), 3 everything.
int WhatWasLost(const SaveNotice& notice) {
    if (notice.Trouble == SaveTrouble::NoSaveFolder) return 3;
    if (EndsWith(notice.Path, NameOf(Data::ChallengeProgress))) return 1;
    for (const char* table : {Data::OnePlayerScores, Data::TwoPlayerScores, Data::SharedScores})
        if (EndsWith(notice.Path, NameOf(table))) return 0;
    return 2;
}

size_t ColumnsOf(unsigned char lead) { return lead < 0x80 ? 1 : 2; }

// The end of a path that fits in `columns`, led by "…" when it was cut: the file's name and the
// folders nearest it say most.
std::string FitPath(const std::string& path, size_t columns) {
    size_t used = 0, start = path.size();
    while (start > 0) {
        size_t lead = start - 1;
        while (lead > 0 && (static_cast<unsigned char>(path[lead]) & 0xC0) == 0x80) --lead;
        const size_t width = ColumnsOf(static_cast<unsigned char>(path[lead]));
        if (used + width > columns) return "…" + path.substr(start);
        used += width;
        start = lead;
    }
    return path;
}

size_t ColumnsOf(const std::string& text) {
    size_t columns = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) columns += ColumnsOf(static_cast<unsigned char>(c));
    return columns;
}

}  // namespace

std::string SaveNoticeBanner::Headline(const SaveNotice& notice) {
    return Words().SaveHeadlines[WhatWasLost(notice)];
}

std::string SaveNoticeBanner::Detail(const SaveNotice& notice) {
    const char* format = notice.Trouble == SaveTrouble::ReadOnly    ? Words().SaveReadOnly
                         : notice.Trouble == SaveTrouble::LeftAlone ? Words().SaveLeftAlone
                                                                    : Words().SaveFailed;
    const std::string reason = notice.Reason.empty() ? "?" : notice.Reason;
    // The words around the path, measured with a stand-in for it.
    char frame[512];
    std::snprintf(frame, sizeof frame, format, "", reason.c_str());
    const size_t room = DetailColumns > ColumnsOf(frame) + 8 ? DetailColumns - ColumnsOf(frame) : 8;
    char line[1024];
    std::snprintf(line, sizeof line, format, FitPath(notice.Path, room).c_str(), reason.c_str());
    return line;
}

void SaveNoticeBanner::ShowFrame() {
    Take();
    if (Shown.empty()) return;
    Draw();
    if (--FramesLeft > 0) return;
    Shown.pop_front();
    FramesLeft = FramesShown;
}

// A file already shown or waiting is not shown again: a failed settings write is posted by the
// write and by the settings, and every later save of a read-only table meets the same file.
void SaveNoticeBanner::Take() {
    for (SaveNotice& notice : TakeSaveNotices()) {
        const bool known = std::any_of(Shown.begin(), Shown.end(),
                                       [&](const SaveNotice& shown) { return shown.Path == notice.Path; });
        if (known) continue;
        if (Shown.empty()) FramesLeft = FramesShown;
        Shown.push_back(std::move(notice));
    }
}

void SaveNoticeBanner::Draw() const {
    const SaveNotice& notice = Shown.front();
    KitSetBlendMode(1, 210);
    KitDrawBox(0, 0, 640, BandBottom, KitGetColor(40, 8, 16), 1);
    KitSetBlendMode(0, 0);
    KitDrawLine(0, BandBottom, 640, BandBottom, KitGetColor(240, 120, 100), 2);
    KitDrawFormatString(TextLeft, HeadlineY, KitGetColor(255, 220, 90), "%s", Headline(notice).c_str());
    KitDrawFormatString(TextLeft, DetailY, KitGetColor(230, 230, 240), "%s", Detail(notice).c_str());
}
