#pragma once
#include "engine/ui/PointerListener.h"

namespace engine {

/// Makes a picture in the 3D view (an object with a BillboardRenderer) touchable: it is hit-tested
/// in screen space where the main camera shows it, below every UI element; the nearest one wins.
class TouchArea : public PointerListener {};

}  // namespace engine
