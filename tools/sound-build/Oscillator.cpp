#include "Oscillator.h"

#include <cmath>

namespace soundbuild {

namespace {

// Smooths the step of a saw or square edge over one sample to keep aliasing down.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave shape, double duty, double sampleRate, uint32_t seed)
    : _shape(shape), _duty(duty), _sampleRate(sampleRate), _state(seed == 0 ? 0x9E3779B9u : seed) {
    _held = NextNoise();
}

double Oscillator::NextNoise() {
    // xorshift32: tiny, fast and the same on every machine.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483648.0 - 1.0;
}

double Oscillator::Next(double hz) {
    double dt = hz / _sampleRate;
    // Noise may draw a new value every sample; tones stop at the Nyquist limit.
    if (dt > 0.5 && _shape != Wave::Noise) dt = 0.5;
    if (dt > 1.0) dt = 1.0;
    double t = _phase;
    double value = 0.0;
    switch (_shape) {
        case Wave::Sine:
            value = std::sin(2.0 * M_PI * t);
            break;
        case Wave::Triangle:
            value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Wave::Saw:
            value = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            value = t < _duty ? 1.0 : -1.0;
            value += PolyBlep(t, dt);
            double falling = t - _duty;
            if (falling < 0.0) falling += 1.0;
            value -= PolyBlep(falling, dt);
            // Narrow pulses sit off centre; removing the mean keeps every duty at the same loudness axis.
            value -= 2.0 * _duty - 1.0;
            break;
        }
        case Wave::Noise:
            value = _held;
            break;
    }
    _phase += dt;
    if (_phase >= 1.0) {
        _phase -= 1.0;
        // Noise holds each random value for one period, so the note pitch sets how bright it sounds.
        if (_shape == Wave::Noise) _held = NextNoise();
    }
    return value;
}

}  // namespace soundbuild
