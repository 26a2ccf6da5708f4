#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips the drawing and the pointer hits of everything below this object to its rectangle.
class RectMask : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::RectMask; }
};

}  // namespace engine
