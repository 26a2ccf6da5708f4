#pragma once

#include <string>
#include <vector>

namespace soundbuild {

/// Oscillator shapes a patch can use.
enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// One point of a piecewise-linear curve: a value reached at a time in seconds after the note starts.
struct Breakpoint {
    double Time = 0.0;
    double Value = 0.0;
};

/// An instrument: oscillator, envelope, modulation and filters applied to every note played with it.
struct Patch {
    std::string Name;
    Wave Shape = Wave::Square;
    double Duty = 0.5;  // square only: fraction of the period spent high
    double Attack = 0.005;
    double Decay = 0.1;
    double Sustain = 0.7;
    double Release = 0.08;
    double Gate = 1.0;  // fraction of the written length before the release starts
    double VibratoRate = 0.0;
    double VibratoDepth = 0.0;  // semitones
    double VibratoDelay = 0.0;
    double TremoloRate = 0.0;
    double TremoloDepth = 0.0;             // 0..1
    double ChorusCents = 0.0;              // a second, detuned oscillator when above 0
    double NoiseMix = 0.0;                 // 0..1 of noise blended into the tone
    std::vector<Breakpoint> PitchCurve;    // semitone offset over time; empty = none
    std::vector<Breakpoint> LowpassCurve;  // cutoff in Hz over time; empty = no low pass
    double HighpassHz = 0.0;               // 0 = no high pass
    double Volume = 1.0;
};

/// One note (or one voice of a chord) placed on a channel's time line.
struct NoteEvent {
    double StartBeat = 0.0;
    double LengthBeats = 0.0;
    int Midi = 60;
    double Velocity = 1.0;
    int PatchIndex = 0;
    int SourceLine = 0;
};

/// A sequence of notes mixed into the clip at its own volume, with an optional echo.
struct Channel {
    std::string Name;
    int Line = 0;
    double Volume = 1.0;
    double EchoBeats = 0.0;
    double EchoFeedback = 0.0;
    double LengthBeats = 0.0;
    std::vector<NoteEvent> Notes;
};

/// A whole parsed sound: tempo, patches and channels; a loop when LoopBars is above 0.
struct SoundDefinition {
    std::string Name;
    std::string SourcePath;
    double Tempo = 120.0;
    int BeatsPerBar = 4;
    int LoopBars = 0;
    double LevelDb = 0.0;
    std::vector<Patch> Patches;
    std::vector<Channel> Channels;

    /// True for music: rendered exactly LoopBars long with tails wrapped to the start.
    bool IsLoop() const { return LoopBars > 0; }
    /// Length of one beat (a quarter note) in seconds.
    double SecondsPerBeat() const { return 60.0 / Tempo; }
};

}  // namespace soundbuild
