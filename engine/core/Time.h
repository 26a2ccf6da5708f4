#pragma once
#include <cstdint>

namespace engine {

/// Frame timing as game code reads it. The World advances it once per frame.
class Time {
  public:
    /// Scaled seconds the current frame covers.
    static float deltaTime() { return static_cast<float>(_deltaTime); }
    /// Unscaled seconds the current frame covers.
    static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
    /// Scaled game seconds since the world started, at the start of this frame.
    static float time() { return static_cast<float>(_time); }
    /// Same as time() at full precision; routine waits compare against this.
    static double timeAsDouble() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// Number of frames begun since the world started (the first frame is 1).
    static int64_t frameCount() { return _frameCount; }

    /// Called by the World at the start of a frame.
    static void BeginFrame(double unscaledDelta);
    static void Reset();

  private:
    static inline double _deltaTime = 0;
    static inline double _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline float _timeScale = 1;
    static inline int64_t _frameCount = 0;
};

/// Hands out the same step every frame, for tests and headless runs.
class FixedStepClock {
  public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : _step(step) {}
    double Next() const { return _step; }
    double Step() const { return _step; }

  private:
    double _step;
};

}  // namespace engine
