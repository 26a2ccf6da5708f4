#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// Pointer callbacks for any UI element (card views, panels): game code sets the actions it needs.
class PointerListener : public Component, public PointerHandler {
  public:
    /// Actions for press, release, tap and long press; unset ones are skipped.
    std::function<void()> onDown, onUp, onClick, onLongPress;
    bool interactable = true;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnLongPress(const PointerEvent&) override;
    bool IsInteractable() const override;
};

}  // namespace engine
