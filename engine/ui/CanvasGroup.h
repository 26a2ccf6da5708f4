#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

/// Fades and locks a whole UI subtree: alpha multiplies into every child's colour, interactable off
/// makes every control below refuse input, blocksRaycasts off lets pointers pass through.
class CanvasGroup : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::CanvasGroup; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// False when a CanvasGroup on the object or one of its parents is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
