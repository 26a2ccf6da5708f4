/*
 * Carries world points into camera space and on to canvas pixels, and works out how much a depth
 * darkens. The view matrix is inverted afresh from the object's transform on each call, so there
 * is no cached copy to keep in step. WorldToScreenPoint chains that matrix with
 * ProjectCameraPoint, which takes its scale from FocalLength. The cameras share one static main
 * pointer, which Awake claims only while it is free.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Camera::Awake() {
    if (!_main) _main = this;
}

void Camera::OnDestroy() {
    // Without this, main() would go on to read a destroyed camera.
    if (_main == this) _main = nullptr;
}

Camera* Camera::main() {
    if (_main && _main->isActiveAndEnabled()) return _main;
    World* world = World::Current();
    return world ? world->FindObjectOfType<Camera>() : nullptr;
}

Matrix4 InverseAffine(const Matrix4& m) {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = m.m[0][0], b = m.m[1][0], c = m.m[2][0];
    const float d = m.m[0][1], e = m.m[1][1], f = m.m[2][1];
    const float g = m.m[0][2], h = m.m[1][2], i = m.m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4 r;
    // An axis scaled to zero has no inverse; the default matrix is returned instead of dividing by
    // almost nothing.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    float n[3][3] = {{(e * i - f * h) * inv, (c * h - b * i) * inv, (b * f - c * e) * inv},
                     {(f * g - d * i) * inv, (a * i - c * g) * inv, (c * d - a * f) * inv},
                     {(d * h - e * g) * inv, (b * g - a * h) * inv, (a * e - b * d) * inv}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.m[col][row] = n[row][col];
    Vector3 t{m.m[3][0], m.m[3][1], m.m[3][2]};
    for (int row = 0; row < 3; ++row) r.m[3][row] = -(n[row][0] * t.x + n[row][1] * t.y + n[row][2] * t.z);
    return r;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    return InverseAffine(transform().localToWorldMatrix());
}

float Camera::FocalLength() const {
    // The clamp keeps the tangent finite and above zero. At 60 degrees and a height of 1280 the
    // result is 640 / tan(30°), about 1108 pixels.
    float half = std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * std::numbers::pi_v<float> / 180.0f;
    return viewport.h * 0.5f / std::tan(half);
}

bool Camera::ProjectCameraPoint(Vector3 p, float* x, float* y) const {
    if (p.z < nearClip) return false;
    float f = FocalLength();
    *x = viewport.x + viewport.w * 0.5f + p.x / p.z * f;
    *y = viewport.y + viewport.h * 0.5f - p.y / p.z * f;
    return true;
}

bool Camera::WorldToScreenPoint(Vector3 world, float* x, float* y, float* depth) const {
    Vector3 p = WorldToCameraMatrix().MultiplyPoint(world);
    if (depth) *depth = p.z;
    return ProjectCameraPoint(p, x, y);
}

float Camera::FogFactor(float depth) const {
    if (depth <= fogStart || fogEnd <= fogStart) return 1.0f;
    // With fog from 3 to 18 and a floor of 0.08, depth 10.5 gives t = 0.5 and a brightness of
    // 0.54.
    float t = std::min(1.0f, (depth - fogStart) / (fogEnd - fogStart));
    return 1.0f - t * (1.0f - fogFloor);
}

}  // namespace engine
