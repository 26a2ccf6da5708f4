#pragma once
#include <array>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// A textured box, one unit on each side around the object's origin, sized by its scale.
/// Faces can have their own sprites and be left out (walls that touch need no shared face).
class BoxRenderer : public WorldRenderer {
  public:
    enum Face { Right = 0, Left = 1, Top = 2, Bottom = 3, Front = 4, Back = 5 };

    std::shared_ptr<Sprite> sprite;                      // every face without its own sprite
    std::array<std::shared_ptr<Sprite>, 6> faceSprites;  // per-face overrides (may be null)
    std::array<bool, 6> faceVisible{true, true, true, true, true, true};

    void Collect(ScenePass& pass, const Matrix4& localToCamera) override;
    int FaceState(uint64_t* words) const override;
};

}  // namespace engine
