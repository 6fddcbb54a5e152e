/*
 * Converts GameSettings to and from a sectioned text file of name = value lines. ParseSettings
 * starts from DefaultSettings and applies each line through ApplyValue to a copy, so a refused
 * line leaves every value as it was. For writing, MergeChanges decides which values this run
 * changed. UpdateSettingsText then rewrites only those lines in the player's own text through
 * SetValue, while FormatSettings builds a whole new file. Both walk the same ordered list from
 * SettingLines, which is what lets UpdateSettingsText compare the old and new lists entry by
 * entry.
 */
#include "app/Settings.h"

#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/KitDesktop.h"

namespace {

// Indexed by action number, and the file's key. and pad. names are built from these, so the order
// has to match the actions' order.
constexpr const char* ActionNames[ActionCount] = {"jump", "special", "change", "up", "down", "right", "left"};
// The pad slots by what a player sees: the button number, or a direction of the stick.
constexpr const char* SlotNames[PadSlotCount] = {"B2", "B3", "B4", "B1", "B8", "B7", "B6",
                                                 "B5", "B9", "B10", "UP", "DOWN", "RIGHT", "LEFT"};
// Warnings beyond these many lines are counted in one last warning instead: a file of garbage
// should not bury the terminal.
constexpr size_t WarnedLines = 10;
// Skipped at the start of the text by ParseSettings and at the start of any heading line by
// HeadingOf.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    // Trims spaces, tabs and carriage returns at both ends, so "  x \r" gives "x"; an all-blank
    // view gives an empty one.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The window's sides as the kit takes them, for a person reading the file.
std::string SideRange() { return std::to_string(SmallestWindowSide) + ".." + std::to_string(LargestWindowSide); }

bool ParseInt(std::string_view text, int min, int max, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must consume the whole text, so "12a", " 12" and an empty text are all refused;
    // out is written only on success.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseYesNo(std::string_view text, bool& out) {
    // Comma expression: sets out, then returns true.
    if (text == "yes") return out = true, true;
    if (text == "no") return out = false, true;
    return false;
}

// A key without a name is kept by its scan code.
bool ParseKey(std::string_view text, int32_t& out) {
    if (text == "none") return out = -1, true;
    // A name the kit knows wins; otherwise a number 0..255 is taken as the scan code.
    int code = KitKeyByName(std::string(text).c_str());
    if (code < 0 && !ParseInt(text, 0, 255, code)) return false;
    out = code;
    return true;
}

bool ParseSlot(std::string_view text, int32_t& out) {
    for (int s = 0; s < PadSlotCount; ++s)
        if (text == SlotNames[s]) return out = s, true;
    return false;
}

std::string KeyText(int32_t code) {
    if (code < 0) return "none";
    const char* name = KitKeyName(code);
    // A code with no kit name is written as its number, which ParseKey reads back through
    // ParseInt.
    return name ? name : std::to_string(code);
}

// A slot outside the table is written as B2, the first slot's name.
std::string SlotText(int32_t slot) { return slot >= 0 && slot < PadSlotCount ? SlotNames[slot] : "B2"; }

// One "name = value" inside a section; false with the reason when it cannot be used.
bool ApplyValue(GameSettings& s, const std::string& section, std::string_view name, std::string_view value,
                std::string& reason) {
    if (section == "window") {
        // The || form sets reason only when parsing fails, and the comma then yields false.
        if (name == "fullscreen") return ParseYesNo(value, s.FullScreen) || (reason = "expected yes or no", false);
        if (name == "width")
            return ParseInt(value, SmallestWindowSide, LargestWindowSide, s.WindowWidth) ||
                   (reason = "expected " + SideRange(), false);
        if (name == "height")
            return ParseInt(value, SmallestWindowSide, LargestWindowSide, s.WindowHeight) ||
                   (reason = "expected " + SideRange(), false);
    } else if (section == "sound") {
        if (name == "volume") return ParseInt(value, 0, 100, s.Volume) || (reason = "expected 0..100", false);
        if (name == "muted") return ParseYesNo(value, s.Muted) || (reason = "expected yes or no", false);
        if (name == "music") return ParseInt(value, 0, 100, s.MusicVolume) || (reason = "expected 0..100", false);
        if (name == "effects") return ParseInt(value, 0, 100, s.EffectsVolume) || (reason = "expected 0..100", false);
    } else if (section == "language") {
        if (name == "language") {
            if (value.empty() || value == "ja" || value == "en") return s.Language = value, true;
            return reason = "expected ja, en or nothing", false;
        }
    } else if (section.size() == 7 && section.compare(0, 6, "player") == 0 && section[6] >= '1' && section[6] <= '4') {
        const int player = section[6] - '1';
        for (int a = 0; a < ActionCount; ++a) {
            if (name == std::string("key.") + ActionNames[a])
                return ParseKey(value, s.KeyBinding[player][a]) || (reason = "unknown key name", false);
            if (name == std::string("pad.") + ActionNames[a])
                return ParseSlot(value, s.PadBinding[player][a]) || (reason = "expected B1..B10, UP, DOWN, RIGHT or LEFT", false);
        }
    } else {
        // A line before any heading has an empty section and ends up here.
        reason = "outside a known section";
        return false;
    }
    // Reached for a known section whose name matches no setting.
    reason = "unknown setting '" + std::string(name) + "'";
    return false;
}

}  // namespace

bool GameSettings::operator==(const GameSettings& other) const {
    // The binding arrays are compared as raw bytes, and the other fields one by one.
    return std::memcmp(KeyBinding, other.KeyBinding, sizeof KeyBinding) == 0 &&
           std::memcmp(PadBinding, other.PadBinding, sizeof PadBinding) == 0 && FullScreen == other.FullScreen &&
           WindowWidth == other.WindowWidth && WindowHeight == other.WindowHeight && Volume == other.Volume &&
           Muted == other.Muted && MusicVolume == other.MusicVolume && EffectsVolume == other.EffectsVolume &&
           Language == other.Language;
}

GameSettings DefaultSettings() {
    GameSettings s;
    const InputStateData defaults = DefaultInputState();
    // Only the bindings come from the input defaults; every other field keeps its initializer.
    std::memcpy(s.KeyBinding, defaults.KeyBinding, sizeof s.KeyBinding);
    std::memcpy(s.PadBinding, defaults.PadBinding, sizeof s.PadBinding);
    return s;
}

GameSettings ParseSettings(std::string_view text, std::vector<std::string>& warnings) {
    GameSettings s = DefaultSettings();
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
    // first line.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    std::string section;
    int number = 0;
    size_t badLines = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without '\n' empties the text and ends the loop; a text that ends in '\n'
        // also leaves an empty rest, so no extra line is counted.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // number counts blank and comment lines too, so a warning names the line as an editor
        // numbers it.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        std::string reason;
        // Any bracketed line becomes the section, even an unknown one; the lines under it are then
        // refused in ApplyValue.
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            reason = "expected name = value";
        } else {
            // ApplyValue works on a copy, and s takes the copy only when the line was read.
            GameSettings changed = s;
            if (ApplyValue(changed, section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), reason))
                s = changed;
        }
        // Every bad line is counted, but only the first ten get a warning of their own: 13 bad
        // lines give ten warnings plus "3 more lines …".
        if (!reason.empty() && ++badLines <= WarnedLines) warnings.push_back("line " + std::to_string(number) + ": " + reason);
    }
    if (badLines > WarnedLines)
        warnings.push_back(std::to_string(badLines - WarnedLines) + " more lines cannot be read either and keep their defaults");
    return s;
}

GameSettings MergeChanges(const GameSettings& file, const GameSettings& before, const GameSettings& after) {
    GameSettings merged = file;
    // A value this run changed is taken whatever the file holds; a value it left alone keeps the
    // file's.
    const auto take = [](auto& into, const auto& was, const auto& now) {
        if (!(was == now)) into = now;
    };
    for (int p = 0; p < PlayerCount; ++p)
        for (int a = 0; a < ActionCount; ++a) {
            take(merged.KeyBinding[p][a], before.KeyBinding[p][a], after.KeyBinding[p][a]);
            take(merged.PadBinding[p][a], before.PadBinding[p][a], after.PadBinding[p][a]);
        }
    take(merged.FullScreen, before.FullScreen, after.FullScreen);
    // The window's size is one choice: a width of one game and a height of another fit no window.
    if (before.WindowWidth != after.WindowWidth || before.WindowHeight != after.WindowHeight) {
        // Both sides are taken together: with 640x480 changed to 1280x480 and a file holding
        // 800x600, the result is 1280x480, not 1280x600.
        merged.WindowWidth = after.WindowWidth;
        merged.WindowHeight = after.WindowHeight;
    }
    take(merged.Volume, before.Volume, after.Volume);
    take(merged.Muted, before.Muted, after.Muted);
    take(merged.MusicVolume, before.MusicVolume, after.MusicVolume);
    take(merged.EffectsVolume, before.EffectsVolume, after.EffectsVolume);
    take(merged.Language, before.Language, after.Language);
    return merged;
}

namespace {

// One setting as the file writes it.
struct SettingLine {
    std::string Section, Name, Value;
};

std::vector<SettingLine> SettingLines(const GameSettings& s) {
    const auto yesNo = [](bool value) { return std::string(value ? "yes" : "no"); };
    // This order is the written file's order. UpdateSettingsText pairs two of these lists by
    // index, so both lists must come from this function.
    std::vector<SettingLine> lines = {
        {"window", "fullscreen", yesNo(s.FullScreen)},
        {"window", "width", std::to_string(s.WindowWidth)},
        {"window", "height", std::to_string(s.WindowHeight)},
        {"sound", "volume", std::to_string(s.Volume)},
        {"sound", "muted", yesNo(s.Muted)},
        {"sound", "music", std::to_string(s.MusicVolume)},
        {"sound", "effects", std::to_string(s.EffectsVolume)},
        {"language", "language", s.Language},
    };
    for (int p = 0; p < PlayerCount; ++p) {
        const std::string section = "player" + std::to_string(p + 1);
        // For each player, all the key lines come before that player's pad lines.
        for (int a = 0; a < ActionCount; ++a) lines.push_back({section, std::string("key.") + ActionNames[a], KeyText(s.KeyBinding[p][a])});
        for (int a = 0; a < ActionCount; ++a) lines.push_back({section, std::string("pad.") + ActionNames[a], SlotText(s.PadBinding[p][a])});
    }
    return lines;
}

// What a person reads above a setting in a file the game writes whole.
std::string CommentBefore(const SettingLine& setting) {
    // Only the first line of a group gets a comment: width covers height, music covers effects,
    // and player1's key.jump covers every binding.
    if (setting.Name == "width")
        return "# size of the window when not in full screen, in pixels (the picture is 640x480); " + SideRange() +
               ",\n# and never larger than the display\n";
    if (setting.Name == "volume") return "# master volume 0..100; in the game F9 and F10 step it by 10 and F8 mutes\n";
    if (setting.Name == "music") return "# the music's and the sound effects' share of it, 0..100 (the options screen sets them)\n";
    if (setting.Name == "language") return "# ja or en; nothing: not chosen\n";
    if (setting.Section == "player1" && setting.Name == "key.jump")
        return "# key.ACTION: a key by name (A, PERIOD, SLASH, UP, NUMPAD1, ...) or none\n"
               "# pad.ACTION: a button of the player's own pad, B1..B10, or UP, DOWN, RIGHT, LEFT\n";
    return {};
}

// The text's lines, each with its end ("\n", "\r\n" or nothing for the last).
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Each piece keeps its '\n', so joining the pieces gives back the text byte for byte.
        lines.emplace_back(text.substr(0, end == std::string_view::npos ? text.size() : end + 1));
        text.remove_prefix(lines.back().size());
    }
    return lines;
}

// The section a heading line opens; empty when the line is no heading.
std::string HeadingOf(std::string_view line) {
    if (line.substr(0, ByteOrderMark.size()) == ByteOrderMark) line.remove_prefix(ByteOrderMark.size());
    line = Trim(line.substr(0, line.find('\n')));
    // A line under two characters long, or not framed by brackets, is no heading; "[ sound ]"
    // gives "sound".
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return {};
    return std::string(Trim(line.substr(1, line.size() - 2)));
}

// Whether a line sets `name` (not a comment).
bool Sets(std::string_view line, const std::string& name) {
    line = Trim(line.substr(0, line.find('\n')));
    // Comment lines never count, so "# volume = 50" is left as it is.
    if (line.empty() || line[0] == '#' || line[0] == ';') return false;
    const size_t equals = line.find('=');
    return equals != std::string_view::npos && Trim(line.substr(0, equals)) == name;
}

void SetValue(std::vector<std::string>& lines, const SettingLine& setting) {
    // A line end as the file's own lines have it.
    const std::string lineEnd = !lines.empty() && lines[0].size() >= 2 && lines[0].ends_with("\r\n") ? "\r\n" : "\n";
    std::string section;
    size_t heading = std::string::npos;
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const std::string opened = HeadingOf(lines[i]); !opened.empty()) {
            section = opened;
            // Only the section's first heading is remembered, as the place to insert a setting the
            // text lacks.
            if (section == setting.Section && heading == std::string::npos) heading = i;
            continue;
        }
        // Every matching line in the section is rewritten, not just the first, so a repeated
        // setting still agrees with the new value.
        if (section != setting.Section || !Sets(lines[i], setting.Name)) continue;
        // The name as the player wrote it stays; the line keeps its own end.
        std::string& line = lines[i];
        const size_t ending = line.ends_with("\r\n") ? 2 : line.ends_with("\n") ? 1 : 0;
        // Everything before '=' stays as written and the rest is replaced: "volume  =80\r\n" set
        // to 50 becomes "volume  = 50\r\n".
        line = line.substr(0, line.find('=')) + "= " + setting.Value + line.substr(line.size() - ending);
        found = true;
    }
    if (found) return;
    const std::string added = setting.Name + " = " + setting.Value + lineEnd;
    if (heading != std::string::npos) {
        // A missing setting goes right after its section's first heading, ahead of that section's
        // other lines.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(heading) + 1, added);
        return;
    }
    // An unterminated last line gets an end first; the new section then follows a blank line.
    if (!lines.empty() && !lines.back().ends_with("\n")) lines.back() += lineEnd;
    lines.push_back(lineEnd);
    lines.push_back("[" + setting.Section + "]" + lineEnd);
    lines.push_back(added);
}

}  // namespace

std::string UpdateSettingsText(std::string_view text, const GameSettings& from, const GameSettings& to) {
    std::vector<std::string> lines = LinesOf(text);
    const std::vector<SettingLine> was = SettingLines(from), now = SettingLines(to);
    // Only entries whose written value differs are touched, so a file's unchanged lines keep the
    // player's spelling, spacing and comments.
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].Value != was[i].Value) SetValue(lines, now[i]);
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

std::string FormatSettings(const GameSettings& s) {
    std::string out =
        "# ホシフルヨル settings. The game reads this file at start and writes it again when something\n"
        "# is changed in the game (bindings, the options, the window, the volume). A line it cannot read\n"
        "# keeps its default and is reported once on standard error.\n";
    std::string section;
    for (const SettingLine& setting : SettingLines(s)) {
        // A heading with a blank line before it is written whenever the section changes; each
        // section's lines are consecutive in SettingLines, so each heading appears once.
        if (setting.Section != section) out += "\n[" + (section = setting.Section) + "]\n";
        out += CommentBefore(setting) + setting.Name + " = " + setting.Value + "\n";
    }
    return out;
}
