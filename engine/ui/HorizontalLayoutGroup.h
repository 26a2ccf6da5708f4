#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out left to right with spacing; optionally gives them equal widths or the full height.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    /// Share the free width equally.
    bool controlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool value) { Set(_controlChildWidth, value); }
    /// Stretch to the inner height.
    bool controlChildHeight() const { return _controlChildHeight; }
    void SetControlChildHeight(bool value) { Set(_controlChildHeight, value); }

    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
    bool FitsWidth() const override { return true; }

  private:
    bool _controlChildWidth = false;
    bool _controlChildHeight = false;
};

}  // namespace engine
