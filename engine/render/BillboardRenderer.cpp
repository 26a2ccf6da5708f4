/*
 * Places a sprite in the view as a quad parallel to the camera plane and tells where that quad
 * lands on the canvas. CameraCorners works out the corners in camera space; Collect culls, tints
 * and submits them, while ScreenRect projects the same corners, so drawing and measuring agree.
 * OpaqueAt works apart from these, reading the alpha of a single texel of the sprite.
 */
#include "engine/render/BillboardRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ScenePass.h"

namespace engine {

bool BillboardRenderer::CameraCorners(const Matrix4& m, Vector3 q[4]) const {
    Vector3 c = m.MultiplyPoint({0, 0, 0});
    // Size follows the object's scale but the orientation follows the camera.
    float sx = m.MultiplyVector({1, 0, 0}).Length(), sy = m.MultiplyVector({0, 1, 0}).Length();
    float w = size.x * sx, h = size.y * sy;
    // The pivot is a fraction of the size: a width of 2 with pivot.x 0.5 puts the edges at -1 and
    // +1, and pivot.y 0 puts the bottom edge on the object's position.
    float left = -w * pivot.x, right = w * (1 - pivot.x), bottom = -h * pivot.y, top = h * (1 - pivot.y);
    q[0] = {c.x + left, c.y + top, c.z};
    q[1] = {c.x + right, c.y + top, c.z};
    q[2] = {c.x + right, c.y + bottom, c.z};
    q[3] = {c.x + left, c.y + bottom, c.z};
    return true;
}

void BillboardRenderer::Collect(ScenePass& pass, const Matrix4& m) {
    Vector3 q[4];
    CameraCorners(m, q);
    Vector3 center = (q[0] + q[2]) * 0.5f;
    // Half the diagonal reaches all four corners, so the sphere encloses the quad whatever the
    // pivot.
    float radius = (q[0] - q[2]).Length() * 0.5f;
    if (!pass.SphereVisible(center, radius)) {
        pass.CountCulledObject();
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) sprite->UV(&u0, &v0, &u1, &v1);
    SDL_Color c = color;
    c.a = static_cast<Uint8>(std::clamp(c.a * alpha, 0.0f, 255.0f));
    pass.AddFace(sprite ? sprite->texture() : nullptr, q, u0, v0, u1, v1, c);
}

bool BillboardRenderer::ScreenRect(const Camera& camera, SDL_FRect* rect, float* depth) const {
    if (!isActiveAndEnabled()) return false;
    Matrix4 m = camera.WorldToCameraMatrix() * transform().localToWorldMatrix();
    Vector3 q[4];
    CameraCorners(m, q);
    float x0, y0, x1, y1;
    // Two opposite corners are enough: all four share one depth, so the projection stays an
    // axis-aligned rectangle.
    if (!camera.ProjectCameraPoint(q[0], &x0, &y0) || !camera.ProjectCameraPoint(q[2], &x1, &y1))
        return false;
    *rect = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (depth) *depth = q[0].z;
    return true;
}

Vector2 BillboardRenderer::WorldSize() const {
    Vector3 s = transform().lossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

bool BillboardRenderer::OpaqueAt(float u, float v, int threshold) const {
    const Texture* tex = sprite ? sprite->texture() : nullptr;
    if (!tex || !tex->surface()) return true;
    if (u < 0 || v < 0 || u >= 1 || v >= 1) return false;
    const PixelRect& r = sprite->rect();
    // For a rect starting at x = 128 and 64 wide, u = 0.5 gives column 160.
    int x = std::clamp(r.x + static_cast<int>(u * r.w), 0, tex->width() - 1);
    int y = std::clamp(r.y + static_cast<int>(v * r.h), 0, tex->height() - 1);
    const SDL_Surface* s = tex->surface();
    const Uint8* texel = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return texel[3] >= threshold;  // RGBA32: alpha is the fourth byte
}

}  // namespace engine
