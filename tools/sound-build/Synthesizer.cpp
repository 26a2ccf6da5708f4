/*
 * Renders a sound definition into samples by adding up its notes. Render fixes the clip length
 * first, then mixes each channel's notes into a scratch buffer and adds that to the clip, once dry
 * and once per echo tap. RenderNote builds its own oscillators, filters and envelope, so notes
 * share no state. Loops fold what runs past the end back to the start, while other clips are made
 * long enough for the tails. Seeds come from channel and note indices, so noise repeats from
 * render to render.
 */
#include "Synthesizer.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "Pitch.h"

namespace soundbuild {

namespace {

constexpr int MAX_ECHO_TAPS = 8;
constexpr double VIBRATO_FADE_IN = 0.15;
constexpr int CUTOFF_UPDATE_EVERY = 16;

// Holds the first value before the first point and the last value after the last one. Between 800
// at 0 s and 200 at 0.5 s it gives 500 at 0.25 s. An empty curve gives 0, which means no bend for
// pitch.
double CurveAt(const std::vector<Breakpoint>& curve, double t) {
    if (curve.empty()) return 0.0;
    if (t <= curve.front().Time) return curve.front().Value;
    for (size_t i = 1; i < curve.size(); ++i) {
        const Breakpoint& a = curve[i - 1];
        const Breakpoint& b = curve[i];
        if (t <= b.Time) {
            double span = b.Time - a.Time;
            return span <= 0.0 ? b.Value : a.Value + (b.Value - a.Value) * (t - a.Time) / span;
        }
    }
    return curve.back().Value;
}

uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

// Counts echoes until one would fall below 1% or the cap is reached: feedback 0.5 gives 6, as the
// seventh would be 0.0078, and 0.9 gives 8.
int EchoTaps(double feedback) {
    int taps = 0;
    double level = 1.0;
    while (taps < MAX_ECHO_TAPS && feedback > 0.0) {
        level *= feedback;
        if (level < 0.01) break;
        ++taps;
    }
    return taps;
}

}  // namespace

// Includes the release: one beat at 120 BPM with gate 1 and release 0.08 s takes 0.58 s. Render
// sizes the clip with this count and RenderNote loops over it, so they must agree.
size_t Synthesizer::NoteSamples(const Patch& patch, const NoteEvent& note, double secondsPerBeat) const {
    Envelope env(patch.Attack, patch.Decay, patch.Sustain, patch.Release);
    double hold = note.LengthBeats * secondsPerBeat * patch.Gate;
    return static_cast<size_t>(std::ceil(env.Length(hold) * _sampleRate));
}

void Synthesizer::RenderNote(const Patch& p, const NoteEvent& note, double secondsPerBeat, uint32_t seed,
                             std::vector<float>& out, bool wrap) const {
    // The modulo used for wrapping would divide by zero on an empty buffer.
    if (out.empty()) return;
    Envelope env(p.Attack, p.Decay, p.Sustain, p.Release);
    double hold = note.LengthBeats * secondsPerBeat * p.Gate;
    size_t count = NoteSamples(p, note, secondsPerBeat);
    size_t start = static_cast<size_t>(std::llround(note.StartBeat * secondsPerBeat * _sampleRate));

    Oscillator main(p.Shape, p.Duty, _sampleRate, Mix(seed, 1));
    Oscillator second(p.Shape, p.Duty, _sampleRate, Mix(seed, 2));
    Oscillator noise(Wave::Noise, 0.5, _sampleRate, Mix(seed, 3));
    OnePoleFilter low(OnePoleFilter::Kind::LowPass, _sampleRate);
    OnePoleFilter high(OnePoleFilter::Kind::HighPass, _sampleRate);
    if (p.HighpassHz > 0.0) high.SetCutoff(p.HighpassHz);
    double chorusRatio = std::pow(2.0, p.ChorusCents / 1200.0);
    double rateFactor = p.Shape == Wave::Noise ? NOISE_RATE_FACTOR : 1.0;
    double gain = note.Velocity * p.Volume;
    // Without a bend the pitch is constant, which saves a power calculation per sample.
    const bool bends = !p.PitchCurve.empty() || p.VibratoDepth > 0.0;
    const double steadyHz = NoteFrequency(note.Midi) * rateFactor;

    for (size_t i = 0; i < count; ++i) {
        double t = i / _sampleRate;
        double hz = steadyHz;
        if (bends) {
            double semis = CurveAt(p.PitchCurve, t);
            if (p.VibratoDepth > 0.0 && t > p.VibratoDelay) {
                double since = t - p.VibratoDelay;
                double fade = std::min(1.0, since / VIBRATO_FADE_IN);
                semis += p.VibratoDepth * fade * std::sin(2.0 * M_PI * p.VibratoRate * since);
            }
            hz = NoteFrequency(note.Midi, semis) * rateFactor;
        }
        double v = main.Next(hz);
        // Averaging keeps the two voices within the range of one.
        if (p.ChorusCents > 0.0) v = 0.5 * (v + second.Next(hz * chorusRatio));
        // Draws a new noise value each sample, whatever the note's pitch.
        if (p.NoiseMix > 0.0) v = v * (1.0 - p.NoiseMix) + p.NoiseMix * noise.NextNoise();
        if (!p.LowpassCurve.empty()) {
            // Sample 0 is included, so the cutoff is set before the first Process call.
            if (i % CUTOFF_UPDATE_EVERY == 0) low.SetCutoff(CurveAt(p.LowpassCurve, t));
            v = low.Process(v);
        }
        if (p.HighpassHz > 0.0) v = high.Process(v);
        double amp = env.Level(t, hold) * gain;
        // Swings between full level and 1 - depth: a depth of 0.4 dips to 0.6.
        if (p.TremoloDepth > 0.0)
            amp *= 1.0 - p.TremoloDepth * 0.5 * (1.0 - std::cos(2.0 * M_PI * p.TremoloRate * t));
        size_t index = start + i;
        if (wrap) {
            index %= out.size();
        } else if (index >= out.size()) {
            break;
        }
        out[index] += static_cast<float>(v * amp);
    }
}

Clip Synthesizer::Render(const SoundDefinition& def) const {
    Clip clip;
    clip.SampleRate = _sampleRate;
    clip.Loop = def.IsLoop();
    double spb = def.SecondsPerBeat();

    size_t length = 0;
    if (def.IsLoop()) {
        length = static_cast<size_t>(std::llround(def.LoopBars * def.BeatsPerBar * spb * _sampleRate));
    } else {
        for (const auto& c : def.Channels) {
            size_t echo =
                static_cast<size_t>(std::ceil(EchoTaps(c.EchoFeedback) * c.EchoBeats * spb * _sampleRate));
            for (const auto& n : c.Notes) {
                size_t start = static_cast<size_t>(std::llround(n.StartBeat * spb * _sampleRate));
                length = std::max(length, start + NoteSamples(def.Patches[n.PatchIndex], n, spb) + echo);
            }
        }
        length += 1;  // always end on a silent sample
    }
    clip.Samples.assign(length, 0.0f);

    std::vector<float> dry(length);
    for (size_t ci = 0; ci < def.Channels.size(); ++ci) {
        const Channel& c = def.Channels[ci];
        // The buffer is shared by all channels, so the previous channel's notes must be cleared.
        std::fill(dry.begin(), dry.end(), 0.0f);
        for (size_t ni = 0; ni < c.Notes.size(); ++ni) {
            const NoteEvent& n = c.Notes[ni];
            RenderNote(def.Patches[n.PatchIndex], n, spb,
                       Mix(static_cast<uint32_t>(ci), static_cast<uint32_t>(ni)), dry, clip.Loop);
        }
        // Echo taps wrap like note tails, so a loop's echoes carry across its seam too.
        size_t delay = static_cast<size_t>(std::llround(c.EchoBeats * spb * _sampleRate));
        int taps = delay > 0 ? EchoTaps(c.EchoFeedback) : 0;
        for (size_t i = 0; i < length; ++i) clip.Samples[i] += static_cast<float>(dry[i] * c.Volume);
        double level = c.Volume;
        for (int k = 1; k <= taps; ++k) {
            // Each tap reads the dry buffer, not earlier echoes, so level carries the whole decay:
            // volume 0.8 with feedback 0.5 gives 0.4, then 0.2.
            level *= c.EchoFeedback;
            size_t offset = delay * k;
            for (size_t i = 0; i < length; ++i) {
                size_t j = i + offset;
                if (clip.Loop) {
                    j %= length;
                } else if (j >= length) {
                    break;
                }
                clip.Samples[j] += static_cast<float>(dry[i] * level);
            }
        }
    }
    return clip;
}

}  // namespace soundbuild
