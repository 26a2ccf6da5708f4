#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// A tappable control: runs its click actions on a tap, looks pressed while held and dimmed when
/// not interactable (its own flag or a CanvasGroup above it).
class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    /// The graphic that shows the state; the object's own Graphic when null.
    Graphic* targetGraphic = nullptr;
    SDL_Color normalColor{255, 255, 255, 255};
    SDL_Color pressedColor{190, 190, 190, 255};
    SDL_Color disabledColor{140, 140, 140, 200};

    /// Adds an action run on every tap.
    void AddListener(std::function<void()> action) { _onClick.push_back(std::move(action)); }
    /// Drops every click action.
    void RemoveAllListeners() { _onClick.clear(); }
    /// True while the pointer holds the button down.
    bool IsPressed() const { return _pressed; }

    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    bool IsInteractable() const override;

  private:
    void ApplyLook();
    std::vector<std::function<void()>> _onClick;
    bool _pressed = false;
};

}  // namespace engine
