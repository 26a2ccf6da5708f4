#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Root of a UI tree: its object's RectTransform covers the whole logical canvas and everything below
/// is laid out and drawn in hierarchy order (later siblings on top). Canvases are drawn after the 3D
/// view, lower sortingOrder first.
class Canvas : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::Canvas; }
    int sortingOrder = 0;
    bool IsScreenSpaceRoot() const override { return true; }
};

}  // namespace engine
