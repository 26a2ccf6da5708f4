#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out in rows of equal cells from the top left; `columns` fixes the number per row
/// (0: as many as fit the width).
class GridLayoutGroup : public LayoutGroup {
  public:
    const Vector2& cellSize() const { return _cellSize; }
    const Vector2& cellSpacing() const { return _cellSpacing; }
    int columns() const { return _columns; }
    void SetCellSize(Vector2 value) { Set(_cellSize, value); }
    void SetCellSpacing(Vector2 value) { Set(_cellSpacing, value); }
    void SetColumns(int value) { Set(_columns, value); }

    /// Cells per row for a given inner width.
    int ColumnsFor(float innerWidth) const;
    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

  private:
    Vector2 _cellSize{100, 100};
    Vector2 _cellSpacing{0, 0};
    int _columns = 0;
};

}  // namespace engine
