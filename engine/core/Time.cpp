/*
 * Advances the shared frame clock: a negative step counts as zero, and the time scale affects
 * scaled time but never unscaled time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _time += _deltaTime;
    _unscaledTime += unscaledDelta;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = _time = _unscaledTime = 0;
    _timeScale = 1;
    _frameCount = 0;
}

}  // namespace engine
