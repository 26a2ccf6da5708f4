#pragma once
#include "engine/ui/PointerListener.h"

namespace engine {

/// Makes a picture in the 3D view (an object with a BillboardRenderer) touchable: it is hit-tested
/// in screen space where the main camera shows it, below every UI element; the nearest one wins.
/// By default only the picture's visible pixels count, so touches between a creature's legs go through.
class TouchArea : public PointerListener {
  public:
    bool followShape = true;
    /// Alpha (0 to 255) a pixel needs to count as part of the shape.
    int alphaThreshold = 16;
};

}  // namespace engine
