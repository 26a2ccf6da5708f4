/*
 * Forwards pointer events to optional callbacks without passing on their positions. The element is
 * interactable only while its own flag is set and CanvasGroup allows interaction for its object.
 */
#include "engine/ui/PointerListener.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void PointerListener::OnPointerDown(const PointerEvent&) {
    if (onDown) onDown();
}
void PointerListener::OnPointerUp(const PointerEvent&) {
    if (onUp) onUp();
}
void PointerListener::OnPointerClick(const PointerEvent&) {
    if (onClick) onClick();
}
void PointerListener::OnLongPress(const PointerEvent&) {
    if (onLongPress) onLongPress();
}
bool PointerListener::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
