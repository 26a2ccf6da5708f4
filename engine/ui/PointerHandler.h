#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

/// One pointer event in canvas units (origin bottom left, y up).
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // movement since the previous event of this press
};

/// Implemented by components that react to the pointer. The event system sends a press to the
/// nearest handler at or above the topmost element hit that takes presses, and drags to the nearest
/// one that takes drags; a release over the pressed element without a drag is a tap (click), and a
/// press held still long enough is a long press instead.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// Callbacks; each does nothing unless overridden.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnLongPress(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Takes presses, taps and long presses.
    virtual bool HandlesPress() const { return true; }
    /// Takes drags (sliders, scroll views).
    virtual bool HandlesDrag() const { return false; }
    /// False while the control is disabled; the event is then swallowed.
    virtual bool IsInteractable() const { return true; }
};

}  // namespace engine
