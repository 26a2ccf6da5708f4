#include "Envelope.h"

#include <algorithm>

namespace soundbuild {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, MIN_RAMP)),
      _decay(std::max(decay, 0.0)),
      _sustain(std::clamp(sustain, 0.0, 1.0)),
      _release(std::max(release, MIN_RAMP)) {}

double Envelope::HeldLevel(double t) const {
    if (t < _attack) return t / _attack;
    t -= _attack;
    if (t < _decay) return 1.0 - (1.0 - _sustain) * (t / _decay);
    return _sustain;
}

double Envelope::Level(double t, double hold) const {
    if (t < 0.0) return 0.0;
    if (t < hold) return HeldLevel(t);
    // The release starts from wherever the held part got to, so a short note fades without a jump.
    double r = t - hold;
    if (r >= _release) return 0.0;
    return HeldLevel(hold) * (1.0 - r / _release);
}

}  // namespace soundbuild
