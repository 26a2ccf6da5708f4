#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (columns > 0) return columns;
    if (cellSize.x <= 0) return 1;
    return std::max(
        1, static_cast<int>(std::floor((innerWidth + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

Vector2 GridLayoutGroup::ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const {
    int n = static_cast<int>(children.size());
    int cols = std::min(std::max(1, n), ColumnsFor(innerWidth));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    float w = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    float h = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * cellSpacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const Rect& r = self.rect();
    float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    int cols = std::min(n, ColumnsFor(innerW));
    int rows = (n + cols - 1) / cols;
    float usedW = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * cellSpacing.y;
    int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    float x0 = padding.left + Align(column, innerW, usedW), y0 = padding.top + Align(row, innerH, usedH);
    for (int i = 0; i < n; ++i)
        Place(*children[i], x0 + (i % cols) * (cellSize.x + cellSpacing.x),
              y0 + (i / cols) * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y);
}

}  // namespace engine
