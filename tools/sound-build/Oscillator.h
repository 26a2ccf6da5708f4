#pragma once

#include <cstdint>

#include "SoundDefinition.h"

namespace soundbuild {

/// A band-limited (where it matters) oscillator producing one sample per call at a given frequency.
class Oscillator {
  public:
    /// Creates an oscillator; `seed` fixes the noise sequence so renders repeat exactly.
    Oscillator(Wave shape, double duty, double sampleRate, uint32_t seed);

    /// Advances one sample at `hz` and returns a value in about -1..1.
    double Next(double hz);

    /// Returns the next value of the noise generator in -1..1.
    double NextNoise();

  private:
    Wave _shape;
    double _duty;
    double _sampleRate;
    double _phase = 0.0;
    uint32_t _state;
    double _held = 0.0;
};

}  // namespace soundbuild
