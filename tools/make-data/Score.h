// Music scores in the data set's own text notation (see assets/music/README.md), parsed into
// timed notes per voice.
#pragma once

#include <string>
#include <vector>

enum class Wave { Square, Triangle, Saw, Sine, Noise, Drums, Bell, Pad };

struct Voice {
    std::string Name;
    Wave Shape = Wave::Square;
    double Volume = 0.2;
    double Pan = 0.0;       // -1 left .. 1 right
    double Duty = 0.5;      // square waves only
    double Attack = 0.005, Decay = 0.15, Sustain = 0.7, Release = 0.08;  // seconds, level
    double Gate = 0.9;      // share of the written length the note is held
    double Vibrato = 0.0;   // depth in semitones, 5.5 Hz
    double Detune = 0.0;    // cents of the second oscillator (pads)
};

struct Note {
    int VoiceIndex;
    double StartBeat;
    double Beats;
    int Midi;        // pitch; for drums 0 kick, 1 snare, 2 closed hat, 3 open hat, 4 crash
    double Velocity; // 0..1
};

struct Score {
    std::string Title;
    double Tempo = 120;       // quarter notes a minute
    double EchoBeats = 0.0;   // 0: no echo
    double EchoFeedback = 0.0;
    double LoopBeat = 0.0;    // where playback continues after the end
    double LengthBeats = 0.0;
    std::vector<Voice> Voices;
    std::vector<Note> Notes;

    double SecondsOf(double beats) const { return beats * 60.0 / Tempo; }
};

// Parses the text; `path` is only used in messages. Throws MakeError with file and line.
Score ParseScore(const std::string& text, const std::string& path);
Score ReadScoreFile(const std::string& path);
