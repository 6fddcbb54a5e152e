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
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

// A script larger than this is refused: an hour of a player's input takes well under a megabyte,
// a long bot recording a few.
inline constexpr long MaxScriptBytes = 16L << 20;
// A line longer than this is not a line of a script.
inline constexpr int MaxScriptLineBytes = 256;

struct ScriptInput {
    int Pad = 0;       // 0 = keyboard, 1..4 = joypad
    int Code = 0;      // keyboard: scan code; joypad: bit of the joypad state
    bool operator<(const ScriptInput& o) const { return Pad != o.Pad ? Pad < o.Pad : Code < o.Code; }
};

struct ScriptEvent {
    ScriptInput Input;
    bool Down = false;
};

// A script file: refused at once when it is a folder, a FIFO, a device or anything but a regular
// file, or when it is larger than MaxScriptBytes; else parsed. false with a message that names the
// file (and the line) when it cannot be used.
class InputScript;
bool LoadInputScript(const std::string& path, InputScript& script, std::string& error);

class InputScript {
public:
    // Parses a whole script, reading it as a stream. On a malformed line, a line longer than
    // MaxScriptLineBytes or a script past MaxScriptBytes returns false with the line's number in
    // errorLine.
    bool Parse(std::istream& in, int& errorLine, std::string& error);

    // The events to apply before frame `frame` is sampled, in script order.
    std::span<const ScriptEvent> EventsAt(int frame) const;
    // Every pad the script names; they count as attached from the start.
    const std::set<int>& Pads() const { return NamedPads; }
    // The seed of a recorded session, when the script names one.
    const std::optional<int64_t>& Seed() const { return RecordedSeed; }
    // The language the session was recorded in ("ja" or "en"), when the script names one.
    const std::optional<std::string>& Language() const { return RecordedLanguage; }
    // The frame of the last event; -1 for a script without events.
    int LastFrame() const { return Frames.empty() ? -1 : Frames.back(); }

    // Parses one INPUT token; false when it is not a known input.
    static bool ParseInput(const std::string& token, ScriptInput& input);

private:
    void Add(int frame, const ScriptInput& input, bool down);
    bool ParseLine(const std::string& line, std::string& error);
    // Puts the events in frame order, keeping the script's order within a frame.
    void Order();

    // Every event once, in frame order, and each one's frame: a few bytes an event, as a long
    // recording holds millions.
    std::vector<int> Frames;
    std::vector<ScriptEvent> Events;
    std::set<int> NamedPads;
    std::optional<int64_t> RecordedSeed;
    std::optional<std::string> RecordedLanguage;
};
