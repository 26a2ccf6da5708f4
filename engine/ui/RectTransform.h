#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

/// An axis-aligned rectangle in canvas units (origin bottom left, y up): minimum corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    /// Right and top edges, centre, and whether a point lies inside (right and top edges excluded).
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// Maps a UI object's own space to the canvas: canvas = offset + local * scale.
struct CanvasSpace {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    /// Maps a point or a rectangle to the canvas.
    Vector2 Apply(Vector2 p) const { return {ox + p.x * sx, oy + p.y * sy}; }
    Rect Apply(const Rect& r) const { return {ox + r.x * sx, oy + r.y * sy, r.width * sx, r.height * sy}; }
    bool operator==(const CanvasSpace&) const = default;
};

/// 2D layout of a UI object inside its parent's rectangle: anchors (fractions of the parent), pivot
/// (fraction of itself), size added to the anchored span, and the pivot's offset from the anchors.
/// Canvas units have the origin at the bottom left and y up. The Transform's localScale scales the
/// object about its pivot, and its localPosition (x, y) is an extra offset that animation and
/// physics drive without disturbing the layout.
///
/// The values are written through the setters only: a change marks the object for layout (and its
/// parent, whose layout group may place it differently), so an unchanged screen costs no layout.
class RectTransform : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::RectTransform; }
    void Awake() override { _transform = &transform(); }

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& anchoredPosition() const { return _anchoredPosition; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    /// Anchors at one point with a fixed size.
    void SetAnchor(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
    /// Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Computes this object's rectangle from the parent's (both in the parent's space).
    void Layout(const Rect& parentRect, const CanvasSpace& parentSpace);
    /// True when Layout with these arguments could give another result than the last one: a value
    /// was set since, the parent's rectangle or space differs, the Transform's offset or scale moved,
    /// or the screen changed.
    bool NeedsLayout(const Rect& parentRect, const CanvasSpace& parentSpace) const {
        // Asked of every UI object every frame, so it stays inline and compares only.
        const Vector3& offset = _transform->localPosition;
        const Vector3& scale = _transform->localScale;
        return _dirty || _laidScreen != Screen::revision() || !(parentRect == _laidParentRect) ||
               !(parentSpace == _laidParentSpace) || offset.x != _laidOffset.x || offset.y != _laidOffset.y ||
               scale.x != _laidScale.x || scale.y != _laidScale.y;
    }
    /// Set when a child's RectTransform changed since the last ClearChildChanged (a layout group
    /// reads its children's sizes and pivots).
    bool childChanged() const { return _childChanged; }
    void ClearChildChanged() { _childChanged = false; }

    /// Result of the last layout: the rectangle in the object's own space, the mapping of that space
    /// to the canvas and the rectangle on the canvas.
    const Rect& rect() const { return _rect; }
    const CanvasSpace& space() const { return _space; }
    const Rect& worldRect() const { return _worldRect; }
    /// Centre of the rectangle on the canvas.
    Vector2 worldCenter() const { return _worldRect.center(); }

  private:
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Transform* _transform = nullptr;

    bool _dirty = true;
    bool _childChanged = true;
    // What the last layout was computed from, besides the values above.
    Rect _laidParentRect;
    CanvasSpace _laidParentSpace;
    Vector2 _laidOffset, _laidScale;
    uint32_t _laidScreen = 0;

    Rect _rect;
    CanvasSpace _space;
    Rect _worldRect;
};

}  // namespace engine
