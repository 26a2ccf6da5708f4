#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A vertical scroll view: dragging moves the content (anchored at the viewport's top) within its
/// bounds, and it coasts to a stop after a flick. Put a RectMask on the viewport to clip.
class ScrollRect : public Component, public PointerHandler {
  public:
    RectTransform* viewport = nullptr;  // the object's own RectTransform when null
    RectTransform* content = nullptr;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    /// 1 at the top, 0 at the bottom (as scroll bars show it).
    float verticalNormalizedPosition() const;
    /// Scrolls to a normalized position (1 top, 0 bottom) and stops any coasting.
    void SetVerticalNormalizedPosition(float value);
    /// How far the content can move, in canvas units.
    float ScrollRange() const;
    /// Current coasting speed in canvas units per second (positive: content moving up).
    float velocity() const { return _velocity; }

    void Update() override;
    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;

  private:
    const RectTransform* View() const;
    void Clamp();
    void Scroll(float dy);
    float _velocity = 0;
    float _frameDelta = 0;
    int64_t _lastDragFrame = 0;
    bool _dragging = false;
};

}  // namespace engine
