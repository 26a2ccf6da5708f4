/*
 * Stacks children downwards from the top padding, with ContentSize measuring the stack and Arrange
 * placing it. Both work from the children's size deltas, except on an axis the group controls in
 * Arrange.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

// Heights add up and the widest child sets the width: heights 30 and 50, spacing 10 and padding 5
// above and below give 100.
Vector2 VerticalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children,
                                         float innerWidth) const {
    float w = 0, h = 0;
    for (auto* c : children) {
        h += c->sizeDelta().y;
        w = std::max(w, c->sizeDelta().x);
    }
    if (!children.empty()) h += _spacing * (children.size() - 1);
    return {w + _padding.left + _padding.right, h + _padding.top + _padding.bottom};
}

void VerticalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    // Also keeps the division by the child count below from dividing by zero.
    if (children.empty()) return;
    const Rect& r = self.rect();
    float innerW = r.width - _padding.left - _padding.right,
          innerH = r.height - _padding.top - _padding.bottom;
    // An inner height of 320 with three children and spacing 10 leaves 300, so 100 each.
    float shared = (innerH - _spacing * (children.size() - 1)) / children.size();
    float used = 0;
    for (auto* c : children) used += _controlChildHeight ? shared : c->sizeDelta().y;
    used += _spacing * (children.size() - 1);
    // The alignment is read as a 3 by 3 grid in row order: 5 means column 2, row 1.
    int column = static_cast<int>(_childAlignment) % 3, row = static_cast<int>(_childAlignment) / 3;
    float y = _padding.top + Align(row, innerH, used);
    for (auto* c : children) {
        float w = _controlChildWidth ? innerW : c->sizeDelta().x;
        float h = _controlChildHeight ? shared : c->sizeDelta().y;
        Place(*c, _padding.left + Align(column, innerW, w), y, w, h);
        y += h + _spacing;
    }
}

}  // namespace engine
