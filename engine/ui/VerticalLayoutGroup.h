#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out top to bottom with spacing; optionally stretches them to the inner width.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    /// Stretch to the inner width.
    bool controlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool value) { Set(_controlChildWidth, value); }
    /// Share the free height equally.
    bool controlChildHeight() const { return _controlChildHeight; }
    void SetControlChildHeight(bool value) { Set(_controlChildHeight, value); }

    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

  private:
    bool _controlChildWidth = false;
    bool _controlChildHeight = false;
};

}  // namespace engine
