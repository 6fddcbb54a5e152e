#include "input/InputScript.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <sstream>

#include "kit/KitHeadless.h"

namespace {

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
    if (!ParseNumber(token.substr(3, 1), 1, 4, input.Pad)) return false;
    const std::string what = token.substr(5);
    static const std::map<std::string, int> directions = {{"DOWN", 0}, {"LEFT", 1}, {"RIGHT", 2}, {"UP", 3}};
    if (auto it = directions.find(what); it != directions.end()) {
        input.Code = it->second;
        return true;
    }
    int button = 0;
    if (what.size() < 2 || what[0] != 'B' || !ParseNumber(what.substr(1), 1, 24, button)) return false;
    input.Code = 4 + button - 1;
    return true;
}

}  // namespace

bool InputScript::ParseInput(const std::string& token, ScriptInput& input) {
    if (token.rfind("pad", 0) == 0 && token.find(':') != std::string::npos) return ParsePadInput(token, input);
    const int code = KitScanCodeByName(token.c_str());
    if (code < 0) return false;
    input.Pad = 0;
    input.Code = code;
    return true;
}

void InputScript::Add(int frame, const ScriptInput& input, bool down) {
    Events[frame].push_back({input, down});
    if (input.Pad > 0) NamedPads.insert(input.Pad);
}

bool InputScript::Parse(std::istream& in, int& errorLine, std::string& error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        int64_t seed = 0;
        if (std::sscanf(line.c_str(), "# seed %" SCNd64, &seed) == 1 && seed >= 0) RecordedSeed = seed;
        for (const char* language : {"ja", "en"})
            if (line == std::string("# lang ") + language) RecordedLanguage = language;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        errorLine = number;
        int frame = 0;
        ScriptInput input;
        if (w.size() < 3 || !ParseNumber(w[0], 0, INT_MAX / 2, frame)) {
            error = "expected: FRAME down|up|tap|hold INPUT [COUNT]";
            return false;
        }
        if (!ParseInput(w[2], input)) {
            error = "unknown input '" + w[2] + "'";
            return false;
        }
        const std::string& verb = w[1];
        int count = 0;
        if (verb == "down" && w.size() == 3) {
            Add(frame, input, true);
        } else if (verb == "up" && w.size() == 3) {
            Add(frame, input, false);
        } else if (verb == "tap" && w.size() == 3) {
            Add(frame, input, true);
            Add(frame + 1, input, false);
        } else if (verb == "hold" && w.size() == 4 && ParseNumber(w[3], 1, INT_MAX / 2, count)) {
            Add(frame, input, true);
            Add(frame + count, input, false);
        } else {
            error = "expected: FRAME down|up|tap INPUT, or FRAME hold INPUT COUNT";
            return false;
        }
    }
    errorLine = 0;
    return true;
}

const std::vector<ScriptEvent>& InputScript::EventsAt(int frame) const {
    static const std::vector<ScriptEvent> none;
    auto it = Events.find(frame);
    return it == Events.end() ? none : it->second;
}
