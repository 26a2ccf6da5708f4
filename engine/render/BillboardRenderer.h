#pragma once
#include <SDL_rect.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class Camera;

/// A sprite standing in the 3D view that always faces the camera (monster pictures, markers).
/// `color` tints it; `alpha` fades it on top of the tint.
class BillboardRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Vector2 size{1, 1};         // world units before the object's scale
    Vector2 pivot{0.5f, 0.5f};  // (0.5, 0) stands the picture on its position
    float alpha = 1.0f;

    void Collect(ScenePass& pass, const Matrix4& localToCamera) override;

    /// The picture's rectangle on the canvas (pixels, y down) and its depth as this camera sees it now;
    /// false when it is behind the camera, inactive or invisible.
    bool ScreenRect(const Camera& camera, SDL_FRect* rect, float* depth) const;
    /// Width and height of the picture in world units (size times the object's scale).
    Vector2 WorldSize() const;
    /// True when the picture is at least `threshold` opaque at (u, v) across it (0, 0 top left);
    /// a picture without a sprite is opaque everywhere.
    bool OpaqueAt(float u, float v, int threshold) const;

  private:
    bool CameraCorners(const Matrix4& localToCamera, Vector3 out[4]) const;
};

}  // namespace engine
