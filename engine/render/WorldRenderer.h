#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class ScenePass;

/// Base of everything drawn in the 3D view; the ScenePass asks each active one for its faces.
class WorldRenderer : public Component {
  public:
    SDL_Color color{255, 255, 255, 255};

    /// Adds this object's faces to the pass; `localToCamera` maps object space to camera space.
    virtual void Collect(ScenePass& pass, const Matrix4& localToCamera) = 0;
};

}  // namespace engine
