/*
 * Places children in one row at their own sizes, unless a control flag replaces the width with an
 * equal share or the height with the inner height. Arrange adds up the widths first, because the
 * alignment offset depends on the total, and then moves a running x across the children.
 * ContentSize measures the children's own sizes whatever the flags say.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine {

Vector2 HorizontalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children,
                                           float innerWidth) const {
    float w = 0, h = 0;
    for (auto* c : children) {
        w += c->sizeDelta().x;
        h = std::max(h, c->sizeDelta().y);
    }
    if (!children.empty()) w += _spacing * (children.size() - 1);
    return {w + _padding.left + _padding.right, h + _padding.top + _padding.bottom};
}

void HorizontalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    // Must come before the arithmetic below: size() - 1 is unsigned and would wrap at zero, and
    // the share would divide by zero.
    if (children.empty()) return;
    const Rect& r = self.rect();
    float innerW = r.width - _padding.left - _padding.right,
          innerH = r.height - _padding.top - _padding.bottom;
    // Gaps come off before the split: inner width 320, three children and spacing 10 give (320 -
    // 20) / 3 = 100 each.
    float shared = (innerW - _spacing * (children.size() - 1)) / children.size();
    float used = 0;
    for (auto* c : children) used += _controlChildWidth ? shared : c->sizeDelta().x;
    used += _spacing * (children.size() - 1);
    // The alignment is read as row * 3 + column, so 5 means column 2 (end) and row 1 (middle).
    int column = static_cast<int>(_childAlignment) % 3, row = static_cast<int>(_childAlignment) / 3;
    float x = _padding.left + Align(column, innerW, used);
    for (auto* c : children) {
        float w = _controlChildWidth ? shared : c->sizeDelta().x;
        float h = _controlChildHeight ? innerH : c->sizeDelta().y;
        Place(*c, x, _padding.top + Align(row, innerH, h), w, h);
        x += w + _spacing;
    }
}

}  // namespace engine
