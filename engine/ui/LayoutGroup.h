#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Space kept free inside a layout group's rectangle.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Base of the layout groups: places the active child RectTransforms inside this object's rectangle
/// before they are laid out (it drives their anchors, positions and, where asked, sizes).
class LayoutGroup : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::LayoutGroup; }
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Grows or shrinks this object's own size to fit the children (scroll view contents).
    bool fitToContent = false;

    /// Size the children need, padding included.
    virtual Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const = 0;
    /// True when the group grows along x when fitting its content (along y otherwise).
    virtual bool FitsWidth() const { return false; }
    /// Positions the children inside `self`'s current rectangle.
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;

  protected:
    /// Puts a child with its top-left corner at (left, top) measured from this rectangle's top left
    /// (y down), with the given size.
    static void Place(RectTransform& child, float left, float top, float width, float height);
    /// Start offset along an axis for a block of `used` units in `available` units (0, 1, 2 = start, middle,
    /// end).
    static float Align(int where, float available, float used);
};

}  // namespace engine
