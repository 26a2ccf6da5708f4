#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"

namespace engine {

class World;
class GameObject;
class EventSystem;
class Presenter;

/// Drives scenes from tests the way a player would: finds objects by path or name, taps, long-presses,
/// drags and types through the event system, steps frames at a fixed step, reads texts and takes
/// screenshots (rendered off screen on demand). Failures return false and say why in lastError().
class TestDriver {
  public:
    /// Drives this world through this event system, stepping `step` seconds per frame.
    TestDriver(World& world, EventSystem& events, double step = 1.0 / 60.0);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    /// Active object by path from a root ("Canvas/Panel/OK") or by name.
    GameObject* Find(std::string_view pathOrName) const;
    /// Where the object is on the canvas (UI rectangle centre or a world picture's centre), y up.
    std::optional<Vector2> ScreenPoint(std::string_view pathOrName);

    /// Press and release at the object's centre (two frames).
    bool Tap(std::string_view pathOrName);
    /// Press, hold for `seconds` (the long-press time and a frame when negative), release.
    bool LongPress(std::string_view pathOrName, double seconds = -1);
    /// Press at the object's centre, move by `delta` canvas units over `frames` frames, release.
    bool Drag(std::string_view pathOrName, Vector2 delta, int frames = 10);
    /// Taps the input field to focus it and types the text (then one frame).
    bool Type(std::string_view pathOrName, std::string_view text);

    /// Runs frames at the fixed step, or for a span of game-clock seconds.
    void Step(int frames = 1);
    void RunFor(double seconds);
    /// Steps until the predicate holds or `maxSeconds` pass; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, double maxSeconds);

    /// The string of a Text (or of an InputField) on the object; nullopt when it has neither.
    std::optional<std::string> ReadText(std::string_view pathOrName) const;
    /// Renders the current state off screen and writes it as PNG.
    bool Screenshot(const std::string& path);

    /// Why the last failing call failed.
    const std::string& lastError() const { return _lastError; }
    double step() const { return _step; }

  private:
    bool Fail(std::string message);
    World& _world;
    EventSystem& _events;
    double _step;
    std::unique_ptr<Presenter> _presenter;
    std::function<void()> _previousInput;
    std::string _lastError;
};

}  // namespace engine
