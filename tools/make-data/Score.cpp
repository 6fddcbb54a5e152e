/*
 * Turns score text into a Score, one line at a time: each line loses everything from its first
 * '#', then is read either as a header (title, tempo, echo, voice) or as notes after "name:". The
 * parser keeps one VoiceCursor per defined voice, in the same order as Result.Voices. A voice must
 * be defined before its notes, and its notes may spread over many lines, each line going on from
 * the beat where the last one stopped. Notes are appended with absolute start beats, and Finish
 * checks that all voices end together and agree on @loop. Every error throws MakeError tagged with
 * path and line number.
 */
#include "Score.h"

#include "MakeError.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Running state of one voice between note lines; LoopBeat stays -1 until the voice meets "@loop".
struct VoiceCursor {
    double Beat = 0;
    int Octave = 4;
    double DefaultBeats = 1;  // a quarter note
    double Velocity = 0.8;
    double LoopBeat = -1;
};

class ScoreParser {
public:
    ScoreParser(const std::string& path) : Path(path) {}

    // The '#' is cut before any parsing, so a title or note line cannot contain one.
    Score Parse(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            ++LineNo;
            auto hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            ParseLine(line);
        }
        Finish();
        return Result;
    }

private:
    // The current LineNo goes into the location, so Finish errors carry the last line read.
    [[noreturn]] void Fail(const std::string& what) const {
        throw MakeError(Path + ":" + std::to_string(LineNo), what);
    }

    static std::vector<std::string> Words(const std::string& s) {
        std::istringstream in(s);
        std::vector<std::string> out;
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    }

    // strtod must consume the whole word and give a finite value: "1.5x", "" and "inf" all fail.
    double Number(const std::string& w) const {
        char* end = nullptr;
        double v = std::strtod(w.c_str(), &end);
        if (w.empty() || *end != '\0' || !std::isfinite(v)) Fail("\"" + w + "\" is not a number");
        return v;
    }

    void ParseLine(const std::string& line) {
        auto words = Words(line);
        if (words.empty()) return;
        const std::string& head = words[0];
        // A first word ending in ':' names a voice; the notes are the rest of the line after its
        // first colon, which is the one in that word.
        if (head.back() == ':') {
            std::string name = head.substr(0, head.size() - 1);
            auto it = VoiceIndex.find(name);
            if (it == VoiceIndex.end()) Fail("unknown voice \"" + name + "\"");
            ParseNotes(it->second, line.substr(line.find(':') + 1));
        } else if (head == "title") {
            // Keeps everything after the word, including the space that follows it.
            Result.Title = line.substr(line.find("title") + 5);
        } else if (head == "tempo" && words.size() == 2) {
            Result.Tempo = Number(words[1]);
            if (Result.Tempo < 20 || Result.Tempo > 400) Fail("tempo out of range 20..400");
        } else if (head == "echo" && words.size() == 3) {
            Result.EchoBeats = Number(words[1]);
            Result.EchoFeedback = Number(words[2]);
            // Feedback is capped at 0.9.
            if (Result.EchoBeats < 0 || Result.EchoFeedback < 0 || Result.EchoFeedback > 0.9)
                Fail("echo needs a delay >= 0 and a feedback 0..0.9");
        } else if (head == "voice" && words.size() >= 4) {
            ParseVoice(words);
        } else {
            Fail("cannot read \"" + line + "\"");
        }
    }

    // Expects "voice name wave volume" followed by option name/value pairs. The option map points
    // into the local v, so values land there before v is copied into Voices.
    void ParseVoice(const std::vector<std::string>& words) {
        static const std::map<std::string, Wave> shapes{
            {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"sine", Wave::Sine},
            {"noise", Wave::Noise},   {"drums", Wave::Drums},       {"bell", Wave::Bell}, {"pad", Wave::Pad}};
        Voice v;
        v.Name = words[1];
        if (VoiceIndex.count(v.Name)) Fail("voice \"" + v.Name + "\" defined twice");
        auto shape = shapes.find(words[2]);
        if (shape == shapes.end()) Fail("unknown wave \"" + words[2] + "\"");
        v.Shape = shape->second;
        v.Volume = Number(words[3]);
        std::map<std::string, double*> options{{"pan", &v.Pan},         {"duty", &v.Duty},
                                               {"attack", &v.Attack},   {"decay", &v.Decay},
                                               {"sustain", &v.Sustain}, {"release", &v.Release},
                                               {"gate", &v.Gate},       {"vibrato", &v.Vibrato},
                                               {"detune", &v.Detune}};
        // Example: 7 words leave 3 option words, an odd count, and are rejected before any option
        // is read.
        if ((words.size() - 4) % 2 != 0) Fail("voice options come in name value pairs");
        for (size_t i = 4; i + 1 < words.size(); i += 2) {
            auto opt = options.find(words[i]);
            if (opt == options.end()) Fail("unknown voice option \"" + words[i] + "\"");
            *opt->second = Number(words[i + 1]);
        }
        // The index recorded here is the slot of both the new voice and the cursor added next, so
        // the two vectors stay in step.
        VoiceIndex[v.Name] = int(Result.Voices.size());
        Result.Voices.push_back(v);
        Cursors.emplace_back();
    }

    // Length digits ("4" quarter, "8" eighth, "2." dotted half) in beats; none gives the default.
    double ReadLength(const std::string& s, size_t& i, double fallback) {
        // The division becomes 4/division beats, and each dot adds half of the last addition: "2."
        // gives 2+1 = 3 beats, "4.." gives 1+0.5+0.25 = 1.75.
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        double beats = fallback;
        if (i > start) {
            int division = std::stoi(s.substr(start, i - start));
            if (division != 1 && division != 2 && division != 4 && division != 8 && division != 16 && division != 32)
                Fail("note length " + std::to_string(division) + " is not 1, 2, 4, 8, 16 or 32");
            beats = 4.0 / division;
        }
        double add = beats / 2;
        while (i < s.size() && s[i] == '.') {
            beats += add;
            add /= 2;
            ++i;
        }
        return beats;
    }

    int ReadInt(const std::string& s, size_t& i) {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        // The message quotes the character just before the missing digits, such as the 'v' or ']'.
        if (i == start) Fail("number expected after \"" + s.substr(start > 0 ? start - 1 : 0, 1) + "\"");
        return std::stoi(s.substr(start, i - start));
    }

    void ParseNotes(int voice, const std::string& text) {
        // Repeats are expanded textually: "[ ... ]3" plays the bracket three times.
        std::string expanded = ExpandRepeats(text);
        // A reference, so beats and octave carry over to the next line of the same voice.
        VoiceCursor& c = Cursors[voice];
        bool drums = Result.Voices[voice].Shape == Wave::Drums;
        const std::string& s = expanded;
        for (size_t i = 0; i < s.size();) {
            // Commands are matched case-insensitively, but "@loop" is compared against the raw
            // text.
            char ch = char(std::tolower(static_cast<unsigned char>(s[i])));
            if (std::isspace(static_cast<unsigned char>(ch)) || ch == '|') {
                ++i;
            } else if (s.compare(i, 5, "@loop") == 0) {
                if (c.LoopBeat >= 0) Fail("@loop twice in one voice");
                // Records the voice's beat at this point; Finish requires every voice to share it.
                c.LoopBeat = c.Beat;
                i += 5;
            } else if (drums && std::string("kshoc").find(ch) != std::string::npos) {
                ++i;
                int kind = int(std::string("kshoc").find(ch));
                double beats = ReadLength(s, i, c.DefaultBeats);
                Result.Notes.push_back({voice, c.Beat, beats, kind, c.Velocity});
                c.Beat += beats;
            } else if (ch == 'o') {
                ++i;
                c.Octave = ReadInt(s, i);
                if (c.Octave > 8) Fail("octave above 8");
            } else if (ch == '>' || ch == '<') {
                c.Octave += ch == '>' ? 1 : -1;
                if (c.Octave < 0 || c.Octave > 8) Fail("octave out of range 0..8");
                ++i;
            } else if (ch == 'l') {
                ++i;
                c.DefaultBeats = ReadLength(s, i, -1);
                if (c.DefaultBeats < 0) Fail("length expected after l");
            } else if (ch == 'v') {
                ++i;
                int v = ReadInt(s, i);
                if (v < 1 || v > 9) Fail("velocity must be 1..9");
                // Digits 1..9 scale to 0..1: v9 gives 1.0, v5 about 0.56.
                c.Velocity = v / 9.0;
            } else if (ch == 'r') {
                ++i;
                // A rest only moves the beat and emits no note.
                c.Beat += ReadLength(s, i, c.DefaultBeats);
            } else if (!drums && ch >= 'a' && ch <= 'g') {
                static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
                // Semitones count from C, so octave 4 gives c = 60 and a = 69; '+' or '#' raises
                // by one, '-' lowers by one.
                int midi = 12 * (c.Octave + 1) + semis[ch - 'a'];
                ++i;
                if (i < s.size() && (s[i] == '+' || s[i] == '#')) ++midi, ++i;
                else if (i < s.size() && s[i] == '-') --midi, ++i;
                double beats = ReadLength(s, i, c.DefaultBeats);
                // A tie "&" joins the next length to this note.
                while (i < s.size() && s[i] == '&') {
                    ++i;
                    // Each tied part uses the default length when it has no digits: "c4&8" lasts
                    // 1.5 beats.
                    beats += ReadLength(s, i, c.DefaultBeats);
                }
                Result.Notes.push_back({voice, c.Beat, beats, midi, c.Velocity});
                c.Beat += beats;
            } else {
                Fail(std::string("unexpected \"") + s[i] + "\" in the notes of " + Result.Voices[voice].Name);
            }
        }
    }

    // Each '[' remembers the output length, so when ']' arrives the body is already expanded.
    // Nested brackets multiply: "[c[d]3]2" becomes "cdddcddd".
    std::string ExpandRepeats(const std::string& s) {
        std::string out;
        std::vector<size_t> opens;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '[') {
                opens.push_back(out.size());
            } else if (s[i] == ']') {
                if (opens.empty()) Fail("\"]\" without \"[\"");
                size_t start = opens.back();
                opens.pop_back();
                // Step past ']' to read the count, then step back one so the loop's ++i lands on
                // the character after the digits.
                ++i;
                int times = ReadInt(s, i);
                --i;
                if (times < 1 || times > 64) Fail("repeat count must be 1..64");
                std::string body = out.substr(start);
                // Repeating a body that holds "@loop" would put it twice in one voice.
                if (body.find("@loop") != std::string::npos) Fail("@loop inside a repeat");
                for (int t = 1; t < times; ++t) out += body;
            } else {
                out += s[i];
            }
        }
        if (!opens.empty()) Fail("\"[\" without \"]\"");
        return out;
    }

    void Finish() {
        if (Result.Voices.empty()) Fail("no voices");
        // Voice 0 sets the reference that every other voice must match.
        double length = Cursors[0].Beat, loop = Cursors[0].LoopBeat;
        for (size_t v = 0; v < Cursors.size(); ++v) {
            const auto& name = Result.Voices[v].Name;
            if (std::abs(Cursors[v].Beat - length) > 1e-9)
                Fail("voice " + name + " lasts " + std::to_string(Cursors[v].Beat) + " beats, voice " +
                     Result.Voices[0].Name + " " + std::to_string(length));
            // A LoopBeat of -1 counts too: either every voice has @loop at the same beat or none
            // has one.
            if (std::abs(Cursors[v].LoopBeat - loop) > 1e-9) Fail("voice " + name + " has its @loop elsewhere");
        }
        // Rests also move the beat, so a score of rests alone passes this check.
        if (length <= 0) Fail("the score has no notes");
        Result.LengthBeats = length;
        // With no @loop, playback loops from beat 0.
        Result.LoopBeat = loop < 0 ? 0 : loop;
    }

    std::string Path;
    int LineNo = 0;
    Score Result;
    std::map<std::string, int> VoiceIndex;
    std::vector<VoiceCursor> Cursors;
};

}  // namespace

Score ParseScore(const std::string& text, const std::string& path) { return ScoreParser(path).Parse(text); }

Score ReadScoreFile(const std::string& path) {
    // The file is read whole in binary mode; line splitting is left to getline in Parse.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MakeError(path, "cannot be read");
    std::stringstream all;
    all << in.rdbuf();
    return ParseScore(all.str(), path);
}
