/*
 * Helpers that turn the groups' offsets from the top left, y down, into anchored positions, and
 * work out where an aligned block starts.
 */
#include "engine/ui/LayoutGroup.h"

namespace engine {

void LayoutGroup::Place(RectTransform& child, float left, float top, float width, float height) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({width, height});
    // Both anchors sit at the parent's top left, so y is negated. The pivot counts from the
    // child's bottom: top 10, height 40 and pivot 0.5 give -30.
    child.SetAnchoredPosition({left + width * child.pivot().x, -(top + height * (1 - child.pivot().y))});
}

// A block larger than the space gets a negative offset for middle and end, so it overflows both
// sides or the start.
float LayoutGroup::Align(int where, float available, float used) {
    if (where == 1) return (available - used) * 0.5f;
    if (where == 2) return available - used;
    return 0;
}

}  // namespace engine
