#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors the size is the parent's less the margins, and the pivot sits between them.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Layout(const Rect& parent, const CanvasSpace& parentSpace) {
    Vector2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vector3& offset = transform().localPosition;
    Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x + offset.x,
                     aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y + offset.y};
    _rect = {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
    // Scaling about the pivot: own space equals parent space shrunk or grown around pivotPos.
    const Vector3& s = transform().localScale;
    _space.sx = parentSpace.sx * s.x;
    _space.sy = parentSpace.sy * s.y;
    _space.ox = parentSpace.ox + parentSpace.sx * pivotPos.x * (1 - s.x);
    _space.oy = parentSpace.oy + parentSpace.sy * pivotPos.y * (1 - s.y);
    _worldRect = _space.Apply(_rect);
}

}  // namespace engine
