/*
 * Moves the content's anchored y between 0 (top) and ScrollRange(). OnDrag moves it directly and
 * measures a speed, OnEndDrag keeps or drops that speed, and Update coasts with it until it fades
 * or an end is reached.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

const RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

float ScrollRect::ScrollRange() const {
    const RectTransform* view = View();
    if (!content || !view) return 0;
    // Content shorter than the view gives 0, which also keeps the bounds in Clamp() in the order
    // std::clamp requires.
    return std::max(0.0f, content->rect().height - view->rect().height);
}

void ScrollRect::Clamp() {
    if (!content) return;
    Vector2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, std::clamp(at.y, 0.0f, ScrollRange())});
}

float ScrollRect::verticalNormalizedPosition() const {
    float range = ScrollRange();
    if (!content || range <= 0) return 1;
    return 1 - content->anchoredPosition().y / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    content->SetAnchoredPosition(
        {content->anchoredPosition().x, (1 - std::clamp(value, 0.0f, 1.0f)) * ScrollRange()});
    _velocity = 0;
}

// Checks neither bounds nor null: callers test content first and call Clamp() afterwards.
void ScrollRect::Scroll(float dy) {
    Vector2 at = content->anchoredPosition();
    content->SetAnchoredPosition({at.x, at.y + dy});
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    _dragging = true;
    _velocity = 0;
    _frameDelta = 0;
    _lastDragFrame = Time::frameCount();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!content) return;
    // Dragging up (positive y) pulls the content up, revealing what is below.
    Scroll(e.delta.y);
    Clamp();
    if (e.delta.y == 0) return;
    // Several motion events can arrive in one frame; the speed is the frame's whole movement.
    int64_t frame = Time::frameCount();
    // Movements of 4 and 6 in one 0.02 s frame give 10 / 0.02 = 500 units per second.
    _frameDelta = frame == _lastDragFrame ? _frameDelta + e.delta.y : e.delta.y;
    _lastDragFrame = frame;
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) _velocity = _frameDelta / dt;
}

// After a last movement in frame 10, lifting in frame 12 still coasts and lifting in frame 13 does
// not.
void ScrollRect::OnEndDrag(const PointerEvent&) {
    _dragging = false;
    // A finger that stood still before lifting does not flick.
    if (Time::frameCount() - _lastDragFrame > 2) _velocity = 0;
}

void ScrollRect::Update() {
    if (_dragging || !content || _velocity == 0) return;
    float dt = Time::unscaledDeltaTime();
    Scroll(_velocity * dt);
    // The power keeps the decay independent of frame rate: by default 1000 units per second fall
    // to 135 after one second.
    _velocity *= std::pow(decelerationRate, dt);
    if (std::fabs(_velocity) < 1) _velocity = 0;
    // If Clamp() has to correct the position, an end was reached and coasting stops.
    float before = content->anchoredPosition().y;
    Clamp();
    if (content->anchoredPosition().y != before) _velocity = 0;
}

}  // namespace engine
