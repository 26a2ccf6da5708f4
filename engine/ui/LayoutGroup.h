#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Space kept free inside a layout group's rectangle.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

/// Base of the layout groups: places the active child RectTransforms inside this object's rectangle
/// before they are laid out (it drives their anchors, positions and, where asked, sizes). Its values
/// are written through the setters, so the children are placed again only after something changed.
class LayoutGroup : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::LayoutGroup; }

    const Padding& padding() const { return _padding; }
    float spacing() const { return _spacing; }
    TextAnchor childAlignment() const { return _childAlignment; }
    /// Grows or shrinks this object's own size to fit the children (scroll view contents).
    bool fitToContent() const { return _fitToContent; }
    void SetPadding(Padding value) { Set(_padding, value); }
    void SetSpacing(float value) { Set(_spacing, value); }
    void SetChildAlignment(TextAnchor value) { Set(_childAlignment, value); }
    void SetFitToContent(bool value) { Set(_fitToContent, value); }

    /// Size the children need, padding included.
    virtual Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const = 0;
    /// True when the group grows along x when fitting its content (along y otherwise).
    virtual bool FitsWidth() const { return false; }
    /// Positions the children inside `self`'s current rectangle.
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;

    /// True when the children may belong elsewhere than the last Arrange put them: a value of the
    /// group changed, it is asked to arrange into another rectangle or another set of children
    /// (`childrenRevision` is the object's Transform::childrenRevision), or the screen changed.
    bool NeedsArrange(const Rect& selfRect, uint32_t childrenRevision) const {
        return _dirty || !(selfRect == _arrangedRect) || childrenRevision != _arrangedRevision ||
               _arrangedScreen != Screen::revision();
    }
    /// Records what the children were just arranged for.
    void MarkArranged(const Rect& selfRect, uint32_t childrenRevision) {
        _dirty = false;
        _arrangedRect = selfRect;
        _arrangedRevision = childrenRevision;
        _arrangedScreen = Screen::revision();
    }

  protected:
    /// Puts a child with its top-left corner at (left, top) measured from this rectangle's top left
    /// (y down), with the given size.
    static void Place(RectTransform& child, float left, float top, float width, float height);
    /// Start offset along an axis for a block of `used` units in `available` units (0, 1, 2 = start, middle,
    /// end).
    static float Align(int where, float available, float used);
    /// Writes one of the group's values, marking it for arranging when it differs.
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        _dirty = true;
    }

    Padding _padding;
    float _spacing = 0;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _fitToContent = false;

  private:
    bool _dirty = true;
    Rect _arrangedRect;
    uint32_t _arrangedRevision = 0;
    uint32_t _arrangedScreen = 0;
};

}  // namespace engine
