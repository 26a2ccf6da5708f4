#pragma once
#include <SDL_pixels.h>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class ScenePass;

/// Base of everything drawn in the 3D view; the ScenePass asks each active one for its faces.
class WorldRenderer : public Component {
  public:
    ComponentRole Role() const override { return ComponentRole::WorldRenderer; }
    SDL_Color color{255, 255, 255, 255};

    /// Adds this object's faces to the pass; `localToCamera` maps object space to camera space.
    virtual void Collect(ScenePass& pass, const Matrix4& localToCamera) = 0;

    /// Scenery whose faces follow from its placement and a few values (sprites, colour, flags) writes
    /// those values here and returns how many; the pass then keeps its faces, order pieces and fog
    /// until the placement, the camera or one of the values changes. -1: collected every frame.
    static constexpr int MAX_FACE_STATE = 12;
    virtual int FaceState(uint64_t* words) const { return -1; }

  protected:
    static uint64_t PackColor(SDL_Color c) {
        return static_cast<uint64_t>(c.r) | static_cast<uint64_t>(c.g) << 8 | static_cast<uint64_t>(c.b) << 16 |
               static_cast<uint64_t>(c.a) << 24;
    }
};

}  // namespace engine
