// The headless runner's input script: timed key and joypad presses, one event a line.
//
//   FRAME down INPUT          the input goes down before frame FRAME is sampled
//   FRAME up INPUT            it goes up before frame FRAME
//   FRAME tap INPUT           down at FRAME, up at FRAME + 1
//   FRAME hold INPUT COUNT    down at FRAME, up at FRAME + COUNT
//
// INPUT is a DirectInput key name without prefix (A, ESCAPE, RETURN, F1, ...) or padN:Bk,
// padN:UP, padN:DOWN, padN:LEFT, padN:RIGHT (N 1..4, k 1..24). '#' starts a comment; a comment
// line "# seed N" gives the seed of the recorded session, "# lang ja" (or en) its language.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct ScriptInput {
    int Pad = 0;       // 0 = keyboard, 1..4 = joypad
    int Code = 0;      // keyboard: scan code; joypad: bit of the joypad state
    bool operator<(const ScriptInput& o) const { return Pad != o.Pad ? Pad < o.Pad : Code < o.Code; }
};

struct ScriptEvent {
    ScriptInput Input;
    bool Down = false;
};

class InputScript {
public:
    // Parses a whole script. On a malformed line returns false with its number in errorLine.
    bool Parse(std::istream& in, int& errorLine, std::string& error);

    // The events to apply before frame `frame` is sampled, in script order.
    const std::vector<ScriptEvent>& EventsAt(int frame) const;
    // Every pad the script names; they count as attached from the start.
    const std::set<int>& Pads() const { return NamedPads; }
    // The seed of a recorded session, when the script names one.
    const std::optional<int64_t>& Seed() const { return RecordedSeed; }
    // The language the session was recorded in ("ja" or "en"), when the script names one.
    const std::optional<std::string>& Language() const { return RecordedLanguage; }
    // The frame of the last event; -1 for a script without events.
    int LastFrame() const { return Events.empty() ? -1 : Events.rbegin()->first; }

    // Parses one INPUT token; false when it is not a known input.
    static bool ParseInput(const std::string& token, ScriptInput& input);

private:
    void Add(int frame, const ScriptInput& input, bool down);

    std::map<int, std::vector<ScriptEvent>> Events;
    std::set<int> NamedPads;
    std::optional<int64_t> RecordedSeed;
    std::optional<std::string> RecordedLanguage;
};
