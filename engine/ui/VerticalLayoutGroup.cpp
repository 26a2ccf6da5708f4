#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

Vector2 VerticalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children,
                                         float innerWidth) const {
    float w = 0, h = 0;
    for (auto* c : children) {
        h += c->sizeDelta.y;
        w = std::max(w, c->sizeDelta.x);
    }
    if (!children.empty()) h += spacing * (children.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const Rect& r = self.rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    float shared = (innerH - spacing * (children.size() - 1)) / children.size();
    float used = 0;
    for (auto* c : children) used += controlChildHeight ? shared : c->sizeDelta.y;
    used += spacing * (children.size() - 1);
    int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float y = padding.top + Align(row, innerH, used);
    for (auto* c : children) {
        float w = controlChildWidth ? innerW : c->sizeDelta.x;
        float h = controlChildHeight ? shared : c->sizeDelta.y;
        Place(*c, padding.left + Align(column, innerW, w), y, w, h);
        y += h + spacing;
    }
}

}  // namespace engine
