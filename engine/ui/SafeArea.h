#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Keeps a UI container inside the screen's safe area: its RectTransform fills the parent less the
/// insets Screen reports (system bars, cut-outs).
class SafeArea : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::SafeArea; }
    /// Applies the current insets to the object's RectTransform.
    void Apply();
};

}  // namespace engine
