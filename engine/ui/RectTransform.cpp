/*
 * Setters store layout values and mark the object when one really changes; Layout then computes
 * the rectangle, the mapping to the canvas and the canvas rectangle. It also records the inputs it
 * used, which NeedsLayout compares later. Since the parent's rectangle and space are inputs, a
 * parent has to be laid out before its children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

// Needs the _transform pointer that Awake stores, so a setter may change a value only after Awake.
// Only the direct parent is told, and only if it has a RectTransform.
void RectTransform::Changed() {
    _dirty = true;
    if (Transform* parent = _transform->parent())
        if (auto* prt = parent->gameObject().Slot<RectTransform>(ComponentRole::RectTransform))
            prt->_childChanged = true;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // Writing an equal value marks nothing, so a layout group that places a child where it already
    // is causes no new layout.
    if (value == _anchorMin) return;
    _anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    _anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    _pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    Changed();
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
    SetAnchors(anchor, anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is the parent's less the margins, and the pivot sits between them.
    SetSizeDelta({-(left + right), -(bottom + top)});
    // Left 10 and right 30 with pivot 0.5 give a size delta of -40 and x = 5 - 15 = -10, which
    // leaves exactly those margins.
    SetAnchoredPosition({left * (1 - _pivot.x) - right * _pivot.x, bottom * (1 - _pivot.y) - top * _pivot.y});
}

void RectTransform::Layout(const Rect& parent, const CanvasSpace& parentSpace) {
    // In a parent at x = 0 with width 400, anchors 0.25 and 0.75 span 100 to 300. A size delta of
    // 20 makes the width 220, and pivot 0.5 with no offsets puts the pivot at 200 and the left
    // edge at 90. When both anchors coincide, the size delta is the size itself.
    Vector2 aMin{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
    Vector2 aMax{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
    Vector2 size{aMax.x - aMin.x + _sizeDelta.x, aMax.y - aMin.y + _sizeDelta.y};
    const Vector3& offset = _transform->localPosition;
    Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * _pivot.x + _anchoredPosition.x + offset.x,
                     aMin.y + (aMax.y - aMin.y) * _pivot.y + _anchoredPosition.y + offset.y};
    _rect = {pivotPos.x - size.x * _pivot.x, pivotPos.y - size.y * _pivot.y, size.x, size.y};
    // Scaling about the pivot: own space equals parent space shrunk or grown around pivotPos.
    const Vector3& s = _transform->localScale;
    _space.sx = parentSpace.sx * s.x;
    _space.sy = parentSpace.sy * s.y;
    // This offset keeps the pivot fixed on the canvas: pivot 200 at scale 0.5 in an unscaled
    // parent gives ox = 100, and 100 + 200 * 0.5 is 200 again.
    _space.ox = parentSpace.ox + parentSpace.sx * pivotPos.x * (1 - s.x);
    _space.oy = parentSpace.oy + parentSpace.sy * pivotPos.y * (1 - s.y);
    _worldRect = _space.Apply(_rect);

    // Records everything NeedsLayout compares; an input used above but not stored here could
    // change without causing a new layout.
    _dirty = false;
    _laidParentRect = parent;
    _laidParentSpace = parentSpace;
    _laidOffset = {offset.x, offset.y};
    _laidScale = {s.x, s.y};
    _laidScreen = Screen::revision();
}

}  // namespace engine
