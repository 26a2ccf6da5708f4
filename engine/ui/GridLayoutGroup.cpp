/*
 * Places children row by row in equal cells, giving each the cell size whatever its own size was.
 * ContentSize and Arrange both take the column count from ColumnsFor, so the measured size and the
 * placement agree when the inner width is the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (_columns > 0) return _columns;
    if (_cellSize.x <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: width 320
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. A width too small for one cell still
    // gives one column.
    return std::max(
        1, static_cast<int>(std::floor((innerWidth + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x))));
}

Vector2 GridLayoutGroup::ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const {
    int n = static_cast<int>(children.size());
    // With no children this gives one column and zero rows, so the content keeps one cell's width
    // but only the padding as height.
    int cols = std::min(std::max(1, n), ColumnsFor(innerWidth));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    float w = cols * _cellSize.x + (cols - 1) * _cellSpacing.x;
    float h = rows == 0 ? 0 : rows * _cellSize.y + (rows - 1) * _cellSpacing.y;
    return {w + _padding.left + _padding.right, h + _padding.top + _padding.bottom};
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const Rect& r = self.rect();
    float innerW = r.width - _padding.left - _padding.right,
          innerH = r.height - _padding.top - _padding.bottom;
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    int cols = std::min(n, ColumnsFor(innerW));
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns give 9 / 3 = 3
    // rows.
    int rows = (n + cols - 1) / cols;
    float usedW = cols * _cellSize.x + (cols - 1) * _cellSpacing.x;
    float usedH = rows * _cellSize.y + (rows - 1) * _cellSpacing.y;
    int column = static_cast<int>(_childAlignment) % 3, row = static_cast<int>(_childAlignment) / 3;
    float x0 = _padding.left + Align(column, innerW, usedW), y0 = _padding.top + Align(row, innerH, usedH);
    for (int i = 0; i < n; ++i)
        Place(*children[i], x0 + (i % cols) * (_cellSize.x + _cellSpacing.x),
              y0 + (i / cols) * (_cellSize.y + _cellSpacing.y), _cellSize.x, _cellSize.y);
}

}  // namespace engine
