/*
 * Tints a graphic to match the button's state and runs the listeners on a click; the pointer
 * methods record the press, and ApplyLook turns it into a colour.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::ApplyLook() {
    Graphic* g = targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

void Button::Update() {
    // Repeated here because a CanvasGroup above can lock the button without telling it.
    ApplyLook();
}

void Button::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    ApplyLook();
}

void Button::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    ApplyLook();
}

void Button::OnPointerClick(const PointerEvent&) {
    // Copy: an action may change the listener list (a panel closing itself).
    auto actions = _onClick;
    for (auto& a : actions)
        if (a) a();
}

}  // namespace engine
