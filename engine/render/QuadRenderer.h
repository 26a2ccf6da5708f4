#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// A textured square of one unit in the object's XY plane, facing its -Z (sized by scale).
class QuadRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    /// Drawn from behind too (floors seen from below are usually culled).
    bool doubleSided = false;

    void Collect(ScenePass& pass, const Matrix4& localToCamera) override;
    int FaceState(uint64_t* words) const override;
};

}  // namespace engine
