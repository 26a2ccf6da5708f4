#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Lays children out in rows of equal cells from the top left; `columns` fixes the number per row
/// (0: as many as fit the width).
class GridLayoutGroup : public LayoutGroup {
  public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    int columns = 0;

    /// Cells per row for a given inner width.
    int ColumnsFor(float innerWidth) const;
    Vector2 ContentSize(const std::vector<RectTransform*>& children, float innerWidth) const override;
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
