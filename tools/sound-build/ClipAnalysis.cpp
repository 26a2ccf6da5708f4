/*
 * Measures a clip's loudness, peak and loop seam, and scales clips to a common level. Analyse and
 * Normalise share the loudest-window measure, so the reported level is the one that levelling aims
 * at. SeamClicks judges the figures Analyse has filled in.
 */
#include "ClipAnalysis.h"

#include <algorithm>
#include <cmath>

namespace soundbuild {

double ClipAnalysis::ToDb(double level) {
    // A level of 1e-6 is exactly -120 dB, so the floor joins the curve without a step and keeps
    // zero out of the logarithm.
    return level < 1e-6 ? -120.0 : 20.0 * std::log10(level);
}

double ClipAnalysis::LoudestWindowRms(const std::vector<float>& samples, double sampleRate,
                                      double windowSeconds) {
    if (samples.empty()) return 0.0;
    // At 48000 Hz, 0.1 s gives 4800 samples and a step of 2400. A shorter clip becomes a single
    // window.
    size_t window = std::max<size_t>(1, static_cast<size_t>(windowSeconds * sampleRate));
    window = std::min(window, samples.size());
    size_t step = std::max<size_t>(1, window / 2);
    double best = 0.0;
    for (size_t start = 0; start + window <= samples.size(); start += step) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i) sum += double(samples[i]) * samples[i];
        best = std::max(best, sum / window);
    }
    return std::sqrt(best);
}

ClipStats ClipAnalysis::Analyse(const std::vector<float>& samples, double sampleRate) {
    ClipStats s;
    if (samples.empty()) return s;
    s.Seconds = samples.size() / sampleRate;
    double sum = 0.0;
    for (float v : samples) {
        s.Peak = std::max(s.Peak, double(std::fabs(v)));
        sum += double(v) * v;
    }
    s.Rms = std::sqrt(sum / samples.size());
    s.LoudestWindowRms = LoudestWindowRms(samples, sampleRate);
    s.SeamJump = std::fabs(double(samples.front()) - samples.back());
    // Limiting the span to half the clip keeps both index runs inside it; a one-sample clip skips
    // the loop.
    size_t span = std::min(samples.size() / 2, std::max<size_t>(2, static_cast<size_t>(0.005 * sampleRate)));
    for (size_t i = 1; i < span; ++i) {
        s.SeamNeighbourStep = std::max(s.SeamNeighbourStep, double(std::fabs(samples[i] - samples[i - 1])));
        size_t j = samples.size() - i;
        s.SeamNeighbourStep = std::max(s.SeamNeighbourStep, double(std::fabs(samples[j] - samples[j - 1])));
    }
    return s;
}

bool ClipAnalysis::SeamClicks(const ClipStats& stats) {
    // A tiny absolute floor keeps near-silent seams from counting as clicks through rounding alone.
    return stats.SeamJump > 2.0 * stats.SeamNeighbourStep + 1e-3;
}

double ClipAnalysis::Normalise(std::vector<float>& samples, double sampleRate, double trimDb) {
    double loud = LoudestWindowRms(samples, sampleRate);
    double peak = 0.0;
    for (float v : samples) peak = std::max(peak, double(std::fabs(v)));
    // Either value would be a divisor below.
    if (loud <= 0.0 || peak <= 0.0) return 0.0;
    double gain = std::pow(10.0, (TARGET_DB + trimDb) / 20.0) / loud;
    double ceiling = std::pow(10.0, CEILING_DB / 20.0);
    // The smaller gain wins: loudness 0.05 asks for about 3.17 at no trim, but a peak of 0.5
    // allows only about 1.78.
    gain = std::min(gain, ceiling / peak);
    for (float& v : samples) v = static_cast<float>(v * gain);
    return gain;
}

}  // namespace soundbuild
