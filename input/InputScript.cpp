/*
 * Reads an input script into two parallel vectors. Parse feeds bounded lines to ParseLine, which
 * turns each one into one or two timed events through ParseInput and Add, and then Order sorts
 * them by frame. EventsAt binary-searches the sorted frames, so it needs a finished Parse.
 * LoadInputScript checks the file's kind and size before opening it, and comment lines can also
 * set the recorded seed and language.
 */
#include "input/InputScript.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "kit/KitHeadless.h"
#include "kit/platform/Files.h"

namespace {

// Digits only and at most 10 of them, so stoll cannot throw or overflow; signs and spaces are
// refused, "007" gives 7 and "-1" fails.
bool ParseNumber(const std::string& text, int64_t min, int64_t max, int& out) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int64_t value = std::stoll(text);
    if (value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParsePadInput(const std::string& token, ScriptInput& input) {
    // padN:Bk or padN:DIRECTION
    if (token.size() < 6 || token.compare(0, 3, "pad") != 0 || token[4] != ':') return false;
    // N is the single character at index 3, so "pad12:B1" fails because index 4 is '2' rather than
    // ':'.
    if (!ParseNumber(token.substr(3, 1), 1, 4, input.Pad)) return false;
    const std::string what = token.substr(5);
    static const std::map<std::string, int> directions = {{"DOWN", 0}, {"LEFT", 1}, {"RIGHT", 2}, {"UP", 3}};
    if (auto it = directions.find(what); it != directions.end()) {
        input.Code = it->second;
        return true;
    }
    int button = 0;
    if (what.size() < 2 || what[0] != 'B' || !ParseNumber(what.substr(1), 1, 24, button)) return false;
    // Directions take codes 0..3 and Bk takes 4 + k - 1, so B1 is 4 and B24 is 27.
    input.Code = 4 + button - 1;
    return true;
}

}  // namespace

bool InputScript::ParseInput(const std::string& token, ScriptInput& input) {
    // Only tokens starting with "pad" and holding a colon take the joypad path; anything else is
    // looked up as a key name.
    if (token.rfind("pad", 0) == 0 && token.find(':') != std::string::npos) return ParsePadInput(token, input);
    const int code = KitScanCodeByName(token.c_str());
    if (code < 0) return false;
    input.Pad = 0;
    input.Code = code;
    return true;
}

void InputScript::Add(int frame, const ScriptInput& input, bool down) {
    Frames.push_back(frame);
    Events.push_back({input, down});
    // Keyboard events (Pad 0) add nothing to NamedPads; only joypads are recorded.
    if (input.Pad > 0) NamedPads.insert(input.Pad);
}

// One line without its end; false with the reason when it cannot be used.
bool InputScript::ParseLine(const std::string& text, std::string& error) {
    int64_t seed = 0;
    // The seed is read from the raw line before the comment is cut; a negative seed is ignored,
    // and a later seed line overwrites an earlier one.
    if (std::sscanf(text.c_str(), "# seed %" SCNd64, &seed) == 1 && seed >= 0) RecordedSeed = seed;
    // Read by words, as event lines are: a script saved with CR LF line ends or a trailing blank
    // keeps its language.
    std::istringstream comment(text);
    std::string hash, key, language, more;
    // Exactly three words are needed, so "# lang en extra" sets nothing.
    if (comment >> hash >> key >> language && !(comment >> more) && hash == "#" && key == "lang" &&
        (language == "ja" || language == "en"))
        RecordedLanguage = language;
    // Everything from the first '#' is dropped; a line of only a comment or blanks gives no words
    // and is accepted as empty.
    std::istringstream words(text.substr(0, text.find('#')));
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) return true;

    int frame = 0;
    ScriptInput input;
    // Frames and counts are both capped at INT_MAX / 2, so frame + count stays within int:
    // 1073741823 twice is INT_MAX - 1.
    if (w.size() < 3 || !ParseNumber(w[0], 0, INT_MAX / 2, frame))
        return error = "expected: FRAME down|up|tap|hold INPUT [COUNT]", false;
    if (!ParseInput(w[2], input)) return error = "unknown input '" + w[2] + "'", false;
    const std::string& verb = w[1];
    int count = 0;
    if (verb == "down" && w.size() == 3) {
        Add(frame, input, true);
    } else if (verb == "up" && w.size() == 3) {
        Add(frame, input, false);
    } else if (verb == "tap" && w.size() == 3) {
        // For example, "10 tap A" gives down at 10 and up at 11.
        Add(frame, input, true);
        Add(frame + 1, input, false);
    } else if (verb == "hold" && w.size() == 4 && ParseNumber(w[3], 1, INT_MAX / 2, count)) {
        Add(frame, input, true);
        // For example, "100 hold pad1:B2 5" gives down at 100 and up at 105.
        Add(frame + count, input, false);
    } else {
        return error = "expected: FRAME down|up|tap INPUT, or FRAME hold INPUT COUNT", false;
    }
    return true;
}

void InputScript::Order() {
    // Sorts an index list instead of the two vectors, so Frames and Events stay paired; the stable
    // sort keeps script order within a frame, which is the order EventsAt returns.
    std::vector<size_t> order(Frames.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return Frames[a] < Frames[b]; });
    std::vector<int> frames;
    std::vector<ScriptEvent> events;
    frames.reserve(order.size());
    events.reserve(order.size());
    for (const size_t i : order) {
        frames.push_back(Frames[i]);
        events.push_back(Events[i]);
    }
    Frames = std::move(frames);
    Events = std::move(events);
}

bool InputScript::Parse(std::istream& in, int& errorLine, std::string& error) {
    // One byte more than the limit for getline's terminating null, so a line of exactly
    // MaxScriptLineBytes characters followed by its end still fits.
    char line[MaxScriptLineBytes + 1];
    long total = 0;
    for (int number = 1;; ++number) {
        in.getline(line, sizeof line);
        // gcount includes the newline when one was extracted, which is why taken - 1 is used below
        // unless the stream has reached its end.
        const std::streamsize taken = in.gcount();
        // A script whose last line ends with a newline leaves nothing to read, so the loop stops
        // here without parsing an extra empty line.
        if (taken == 0 && in.eof()) break;
        errorLine = number;
        // A full buffer without the line's end: the line is longer than any line of a script.
        if (in.fail() && !in.eof()) return error = "line longer than " + std::to_string(MaxScriptLineBytes) + " bytes", false;
        // The total counts newline bytes too, so it matches the file's size as read.
        if ((total += taken) > MaxScriptBytes) return error = "script larger than " + std::to_string(MaxScriptBytes >> 20) + " MB", false;
        if (!ParseLine(std::string(line, static_cast<size_t>(in.eof() ? taken : taken - 1)), error)) return false;
        if (in.eof()) break;
    }
    // errorLine is cleared only on success; on failure it keeps the number of the failing line.
    errorLine = 0;
    Order();
    return true;
}

std::span<const ScriptEvent> InputScript::EventsAt(int frame) const {
    // A frame with no events gives an empty span positioned where that frame would sort.
    const auto [first, last] = std::equal_range(Frames.begin(), Frames.end(), frame);
    return std::span<const ScriptEvent>(Events).subspan(first - Frames.begin(), last - first);
}

bool LoadInputScript(const std::string& path, InputScript& script, std::string& error) {
    // Kind and size are checked before opening, so a FIFO or device is never read; Parse still
    // enforces the byte limit on what it actually reads.
    const platform::Entry entry = platform::Inspect(path);
    if (entry.Kind == platform::EntryKind::Missing)
        return error = "cannot read script " + path + ": " + platform::LastErrorText(), false;
    if (entry.Kind == platform::EntryKind::Folder) return error = "script " + path + " is a folder", false;
    if (entry.Kind != platform::EntryKind::Regular) return error = "script " + path + " is not a regular file", false;
    if (entry.Size > MaxScriptBytes)
        return error = "script " + path + " is larger than " + std::to_string(MaxScriptBytes >> 20) + " MB", false;
    std::ifstream in(platform::PathOf(path), std::ios::binary);
    if (!in) return error = "cannot read script " + path, false;
    int line = 0;
    // The message takes the form "path:line: reason".
    if (!script.Parse(in, line, error)) return error = path + ":" + std::to_string(line) + ": " + error, false;
    return true;
}
