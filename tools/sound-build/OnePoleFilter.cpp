#include "OnePoleFilter.h"

#include <algorithm>
#include <cmath>

namespace soundbuild {

void OnePoleFilter::SetCutoff(double hz) {
    double limited = std::clamp(hz, 1.0, _sampleRate * 0.45);
    _coefficient = 1.0 - std::exp(-2.0 * M_PI * limited / _sampleRate);
}

double OnePoleFilter::Process(double x) {
    _low += _coefficient * (x - _low);
    // The high pass is what the low pass takes away, which keeps both kinds in step.
    return _kind == Kind::LowPass ? _low : x - _low;
}

}  // namespace soundbuild
