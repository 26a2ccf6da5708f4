#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine {

Vector2 HorizontalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children,
                                           float innerWidth) const {
    float w = 0, h = 0;
    for (auto* c : children) {
        w += c->sizeDelta.x;
        h = std::max(h, c->sizeDelta.y);
    }
    if (!children.empty()) w += spacing * (children.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const Rect& r = self.rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    float shared = (innerW - spacing * (children.size() - 1)) / children.size();
    float used = 0;
    for (auto* c : children) used += controlChildWidth ? shared : c->sizeDelta.x;
    used += spacing * (children.size() - 1);
    int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float x = padding.left + Align(column, innerW, used);
    for (auto* c : children) {
        float w = controlChildWidth ? shared : c->sizeDelta.x;
        float h = controlChildHeight ? innerH : c->sizeDelta.y;
        Place(*c, x, padding.top + Align(row, innerH, h), w, h);
        x += w + spacing;
    }
}

}  // namespace engine
