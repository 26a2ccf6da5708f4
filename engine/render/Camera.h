#pragma once
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

/// A perspective camera for the 3D view: looks along its +Z, up is +Y; draws into a rectangle of
/// the canvas. Far things are darkened between fogStart and fogEnd so corridors read as depth.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 40.0f;
    float fogStart = 3.0f;
    float fogEnd = 18.0f;
    /// Brightness left at fogEnd and beyond (0 = black).
    float fogFloor = 0.08f;
    SDL_Color backgroundColor{12, 10, 16, 255};
    /// Canvas area the view fills, in canvas pixels (origin top left, y down).
    SDL_FRect viewport{0, 0, 720, 1280};

    void Awake() override;
    void OnDestroy() override;

    /// The camera the frame draws with: the last one made main, else the first active one.
    static Camera* main();
    /// Makes this the camera frames are drawn with.
    void SetAsMain() { _main = this; }

    /// World to camera space (the inverse of the object's transform).
    Matrix4 WorldToCameraMatrix() const;
    /// Pixels per unit at depth 1 (the projection's focal length).
    float FocalLength() const;
    /// Projects a camera-space point; false when it lies behind the near plane.
    bool ProjectCameraPoint(Vector3 p, float* x, float* y) const;
    /// Projects a world point into canvas pixels; false when it is behind the camera.
    bool WorldToScreenPoint(Vector3 world, float* x, float* y, float* depth = nullptr) const;
    /// Brightness factor in [fogFloor, 1] for a camera-space depth.
    float FogFactor(float depth) const;

  private:
    static inline Camera* _main = nullptr;
};

/// Inverse of an affine matrix (rotation, scale, translation).
Matrix4 InverseAffine(const Matrix4& m);

}  // namespace engine
