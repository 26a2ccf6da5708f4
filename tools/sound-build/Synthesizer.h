#pragma once

#include <cstdint>
#include <vector>

#include "SoundDefinition.h"

namespace soundbuild {

/// Samples of a rendered sound, mono, in -1..1.
struct Clip {
    std::vector<float> Samples;
    double SampleRate = 22050.0;
    bool Loop = false;

    /// Duration in seconds.
    double Seconds() const { return Samples.size() / SampleRate; }
};

/// Turns a parsed sound into samples: every note through its patch, channels mixed, loops wrapped.
class Synthesizer {
  public:
    /// Noise (and the pitch of noise notes) changes this many times faster than the written note.
    static constexpr double NOISE_RATE_FACTOR = 8.0;

    /// Creates a synthesizer producing the given number of samples per second.
    explicit Synthesizer(double sampleRate = 22050.0) : _sampleRate(sampleRate) {}

    /// Renders the sound without any level adjustment; loops come out exactly LoopBars long.
    Clip Render(const SoundDefinition& def) const;

    /// Renders a single note of a patch into `out` from sample `start`; indexes wrap when `wrap` is set.
    void RenderNote(const Patch& patch, const NoteEvent& note, double secondsPerBeat, uint32_t seed,
                    std::vector<float>& out, bool wrap) const;

    /// Samples one note occupies, release included.
    size_t NoteSamples(const Patch& patch, const NoteEvent& note, double secondsPerBeat) const;

  private:
    double _sampleRate;
};

}  // namespace soundbuild
