#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out left to right with spacing; optionally gives them equal widths or the full height.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    bool controlChildWidth = false;   // share the free width equally
    bool controlChildHeight = false;  // stretch to the inner height

    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
    bool FitsWidth() const override { return true; }
};

}  // namespace engine
