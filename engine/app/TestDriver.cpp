/*
 * Turns an object's path or name into a canvas point, feeds pointer and text events there, and
 * steps the world between events so the scene can react. Tap, LongPress and Drag each resolve the
 * point once, before the press, and keep using it even if the object moves. Calls that can fail
 * store their reason through Fail. The driver hooks into the world's input phase while it lives,
 * so the world and event system must outlive it.
 */
#include "engine/app/TestDriver.h"

#include "engine/app/Presenter.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"

namespace engine {

TestDriver::TestDriver(World& world, EventSystem& events, double step)
    : _world(world), _events(events), _step(step) {
    // Long presses are timed by the event system once per frame, in the input phase.
    _previousInput = world.inputPhase;
    // Chained, not replaced: the earlier hook runs first, then the event system ticks. The lambda
    // captures this, so it must not stay installed after the driver is gone.
    world.inputPhase = [this] {
        if (_previousInput) _previousInput();
        _events.Tick();
    };
}

TestDriver::~TestDriver() {
    // Restores what the constructor saved. Several drivers on one world must be destroyed in
    // reverse order of creation, or a dead driver's hook would come back.
    _world.inputPhase = _previousInput;
}

bool TestDriver::Fail(std::string message) {
    _lastError = std::move(message);
    return false;
}

GameObject* TestDriver::Find(std::string_view pathOrName) const {
    return _world.Find(pathOrName);
}

std::optional<Vector2> TestDriver::ScreenPoint(std::string_view pathOrName) {
    GameObject* o = Find(pathOrName);
    if (!o) return std::nullopt;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        UiPass pass;
        pass.Layout(_world);  // rectangles as the next frame will draw them
        return rt->worldCenter();
    }
    if (auto* picture = o->GetComponent<BillboardRenderer>()) {
        Camera* camera = Camera::main();
        SDL_FRect r;
        // ScreenRect gives y downwards from the top, while pointer positions count upwards, hence
        // the flip: y 100 and height 40 give CANVAS_HEIGHT - 120.
        if (camera && picture->ScreenRect(*camera, &r, nullptr))
            return Vector2{r.x + r.w * 0.5f, Screen::CANVAS_HEIGHT - (r.y + r.h * 0.5f)};
    }
    return std::nullopt;
}

bool TestDriver::Tap(std::string_view pathOrName) {
    auto p = ScreenPoint(pathOrName);
    if (!p)
        return Fail("cannot tap '" + std::string(pathOrName) +
                    "': no active object on screen with that path");
    _events.PointerDown(*p);
    Step(1);
    _events.PointerUp(*p);
    Step(1);
    return true;
}

bool TestDriver::LongPress(std::string_view pathOrName, double seconds) {
    auto p = ScreenPoint(pathOrName);
    if (!p) return Fail("cannot long-press '" + std::string(pathOrName) + "': not on screen");
    // One step beyond the threshold makes the hold outlast it; a threshold of 0.5 s at 60 steps a
    // second holds for about 0.517 s.
    if (seconds < 0) seconds = _events.longPressSeconds + _step;
    _events.PointerDown(*p);
    RunFor(seconds);
    _events.PointerUp(*p);
    Step(1);
    return true;
}

bool TestDriver::Drag(std::string_view pathOrName, Vector2 delta, int frames) {
    auto p = ScreenPoint(pathOrName);
    if (!p) return Fail("cannot drag '" + std::string(pathOrName) + "': not on screen");
    if (frames < 1) frames = 1;
    _events.PointerDown(*p);
    Step(1);
    for (int i = 1; i <= frames; ++i) {
        // Measured from the start point, so rounding does not build up: 100 units over 10 frames
        // visit 10, 20, up to 100. The cast avoids integer division, which would give 0 until the
        // last frame.
        _events.PointerMove(*p + delta * (static_cast<float>(i) / frames));
        Step(1);
    }
    _events.PointerUp(*p + delta);
    Step(1);
    return true;
}

bool TestDriver::Type(std::string_view pathOrName, std::string_view text) {
    GameObject* o = Find(pathOrName);
    auto* field = o ? o->GetComponent<InputField>() : nullptr;
    if (!field)
        return Fail("cannot type into '" + std::string(pathOrName) + "': no active input field there");
    if (!Tap(pathOrName)) return false;
    // Checked after the tap's frames, because another object covering the field may have received
    // the press.
    if (_events.focused() != field)
        return Fail("'" + std::string(pathOrName) + "' did not take the focus (covered or disabled)");
    _events.TextInput(text);
    Step(1);
    return true;
}

void TestDriver::Step(int frames) {
    _world.Step(frames, _step);
}

void TestDriver::RunFor(double seconds) {
    _world.RunFor(seconds, _step);
}

bool TestDriver::StepUntil(const std::function<bool()>& predicate, double maxSeconds) {
    // Rounds to whole frames: 0.5 s at 1/60 gives 30. The loop then tests up to 31 times, first
    // before any step and last after the final one, so zero seconds still gets one test.
    int frames = static_cast<int>(maxSeconds / _step + 0.5);
    for (int i = 0; i <= frames; ++i) {
        if (predicate()) return true;
        if (i < frames) Step(1);
    }
    return false;
}

std::optional<std::string> TestDriver::ReadText(std::string_view pathOrName) const {
    GameObject* o = Find(pathOrName);
    if (!o) return std::nullopt;
    if (auto* field = o->GetComponent<InputField>()) return field->text();
    if (auto* text = o->GetComponent<Text>()) return text->text();
    return std::nullopt;
}

bool TestDriver::Screenshot(const std::string& path) {
    std::string error;
    // Created on first use and kept for later screenshots; after a failure the pointer stays null,
    // so the next call tries again.
    if (!_presenter) _presenter = Presenter::CreateHeadless(&error);
    if (!_presenter) return Fail(error);
    if (!_presenter->Screenshot(_world, path, &error)) return Fail(error);
    return true;
}

}  // namespace engine
