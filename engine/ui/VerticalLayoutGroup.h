#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out top to bottom with spacing; optionally stretches them to the inner width.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    bool controlChildWidth = false;   // stretch to the inner width
    bool controlChildHeight = false;  // share the free height equally

    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
