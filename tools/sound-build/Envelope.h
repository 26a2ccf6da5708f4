#pragma once

namespace soundbuild {

/// Attack-decay-sustain-release level of one note over time.
class Envelope {
  public:
    /// Shortest attack and release: anything faster would click.
    static constexpr double MIN_RAMP = 0.002;

    /// Creates an envelope; attack and release are raised to MIN_RAMP.
    Envelope(double attack, double decay, double sustain, double release);

    /// Level (0..1) at `t` seconds after the note starts, when the key is held for `hold` seconds.
    double Level(double t, double hold) const;

    /// Seconds from the note start until the level is back at zero.
    double Length(double hold) const { return hold + _release; }

  private:
    double HeldLevel(double t) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
};

}  // namespace soundbuild
