#pragma once

namespace soundbuild {

/// A one-pole low-pass or high-pass filter whose cutoff may change every sample.
class OnePoleFilter {
  public:
    enum class Kind { LowPass, HighPass };

    /// Creates a filter of the given kind, at rest.
    OnePoleFilter(Kind kind, double sampleRate) : _kind(kind), _sampleRate(sampleRate) {}

    /// Sets the cutoff frequency in Hz.
    void SetCutoff(double hz);

    /// Filters one sample.
    double Process(double x);

  private:
    Kind _kind;
    double _sampleRate;
    double _coefficient = 1.0;
    double _low = 0.0;
};

}  // namespace soundbuild
