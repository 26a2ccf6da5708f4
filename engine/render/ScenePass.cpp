#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void ScenePass::Build(World& world, const Camera& camera, DrawList& out) {
    _stats = {};
    _faces.clear();
    _camera = &camera;
    _near = std::max(0.01f, camera.nearClip);
    _far = std::max(_near + 0.01f, camera.farClip);
    float halfV = std::clamp(camera.fieldOfView, 1.0f, 170.0f) * 0.5f * std::numbers::pi_v<float> / 180.0f;
    _tanV = std::tan(halfV);
    _tanH = _tanV * (camera.viewport.w / std::max(1.0f, camera.viewport.h));
    _normH = 1.0f / std::sqrt(1 + _tanH * _tanH);
    _normV = 1.0f / std::sqrt(1 + _tanV * _tanV);
    _focal = camera.FocalLength();
    _cx = camera.viewport.x + camera.viewport.w * 0.5f;
    _cy = camera.viewport.y + camera.viewport.h * 0.5f;

    Matrix4 view = camera.WorldToCameraMatrix();
    for (GameObject* root : world.Roots())
        if (root->activeSelf() && !root->IsDestroyed()) Walk(*root, view);

    _order.resize(_faces.size());
    for (size_t i = 0; i < _faces.size(); ++i) _order[i] = static_cast<int>(i);
    // Painter's order: far first; equal depths keep the order they were added in.
    std::stable_sort(_order.begin(), _order.end(),
                     [this](int a, int b) { return _faces[a].depth > _faces[b].depth; });

    SDL_Rect clip{static_cast<int>(camera.viewport.x), static_cast<int>(camera.viewport.y),
                  static_cast<int>(camera.viewport.w), static_cast<int>(camera.viewport.h)};
    out.SetClip(&clip);
    for (int i : _order) Emit(_faces[i], out);
    out.SetClip(nullptr);
    _stats.faces = static_cast<int>(_faces.size());
}

void ScenePass::Walk(GameObject& object, const Matrix4& parentToCamera) {
    // A canvas and everything under it is drawn by the UI pass; nothing there is in the 3D view.
    for (const auto& c : object.components())
        if (c->IsScreenSpaceRoot()) return;
    const Transform& t = object.transform();
    Matrix4 m = parentToCamera * Matrix4::TRS(t.localPosition, t.localEulerAngles, t.localScale);
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<WorldRenderer*>(c.get()); r && r->enabled() && !object.IsDestroyed())
            r->Collect(*this, m);
    for (Transform* child : t.children())
        if (child->gameObject().activeSelf() && !child->gameObject().IsDestroyed())
            Walk(child->gameObject(), m);
}

bool ScenePass::SphereVisible(Vector3 c, float r) const {
    if (c.z + r < _near || c.z - r > _far) return false;
    if ((c.x - c.z * _tanH) * _normH > r || (-c.x - c.z * _tanH) * _normH > r) return false;
    if ((c.y - c.z * _tanV) * _normV > r || (-c.y - c.z * _tanV) * _normV > r) return false;
    return true;
}

void ScenePass::AddFace(Texture* texture, const Vector3 corners[4], float u0, float v0, float u1, float v1,
                        SDL_Color color) {
    Face f{texture, {corners[0], corners[1], corners[2], corners[3]}, u0, v0, u1, v1, color, 0};
    float maxZ = std::max({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
    float minZ = std::min({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
    if (maxZ < _near || minZ > _far) {
        ++_stats.culledFaces;
        return;
    }
    Vector3 center = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    f.depth = center.Length();
    _faces.push_back(f);
}

void ScenePass::Emit(const Face& f, DrawList& out) {
    float minZ = std::min({f.v[0].z, f.v[1].z, f.v[2].z, f.v[3].z});
    float size = std::max((f.v[1] - f.v[0]).Length(), (f.v[3] - f.v[0]).Length());
    int n = 1;
    if (minZ < size * SUBDIVIDE_RATIO)
        n = std::clamp(static_cast<int>(std::ceil(size * SUBDIVIDE_RATIO / std::max(minZ, 0.05f))), 1,
                       MAX_SUBDIVISIONS);
    if (n > 1) ++_stats.subdividedFaces;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            ClipVertex cell[4];
            const float s[4] = {static_cast<float>(i) / n, static_cast<float>(i + 1) / n,
                                static_cast<float>(i + 1) / n, static_cast<float>(i) / n};
            const float t[4] = {static_cast<float>(j) / n, static_cast<float>(j) / n,
                                static_cast<float>(j + 1) / n, static_cast<float>(j + 1) / n};
            for (int k = 0; k < 4; ++k) {
                // Bilinear position across the face; texture coordinates follow linearly.
                Vector3 top = f.v[0] + (f.v[1] - f.v[0]) * s[k];
                Vector3 bottom = f.v[3] + (f.v[2] - f.v[3]) * s[k];
                cell[k].p = top + (bottom - top) * t[k];
                cell[k].u = f.u0 + (f.u1 - f.u0) * s[k];
                cell[k].v = f.v0 + (f.v1 - f.v0) * t[k];
            }
            bool allIn = true, allOut = true;
            for (const auto& c : cell) {
                if (c.p.z >= _near)
                    allOut = false;
                else
                    allIn = false;
            }
            if (allOut) continue;
            if (allIn) {
                EmitPolygon(f, cell, 4, out);
                continue;
            }
            // Clip the cell against the near plane (one plane of Sutherland-Hodgman).
            ClipVertex poly[8];
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                const ClipVertex& a = cell[k];
                const ClipVertex& b = cell[(k + 1) % 4];
                bool aIn = a.p.z >= _near, bIn = b.p.z >= _near;
                if (aIn) poly[count++] = a;
                if (aIn != bIn) {
                    float u = (_near - a.p.z) / (b.p.z - a.p.z);
                    poly[count++] = {a.p + (b.p - a.p) * u, a.u + (b.u - a.u) * u, a.v + (b.v - a.v) * u};
                }
            }
            if (count >= 3) EmitPolygon(f, poly, count, out);
        }
    }
}

void ScenePass::EmitPolygon(const Face& f, const ClipVertex* poly, int count, DrawList& out) {
    _scratchVertices.resize(count);
    for (int k = 0; k < count; ++k) {
        const ClipVertex& c = poly[k];
        float z = std::max(c.p.z, _near);
        SDL_Vertex& v = _scratchVertices[k];
        v.position = {_cx + c.p.x / z * _focal, _cy - c.p.y / z * _focal};
        float fog = _camera->FogFactor(c.p.Length());
        v.color = {static_cast<Uint8>(f.color.r * fog), static_cast<Uint8>(f.color.g * fog),
                   static_cast<Uint8>(f.color.b * fog), f.color.a};
        v.tex_coord = {c.u, c.v};
    }
    _scratchIndices.clear();
    for (int k = 1; k + 1 < count; ++k) {
        _scratchIndices.push_back(0);
        _scratchIndices.push_back(k);
        _scratchIndices.push_back(k + 1);
    }
    out.AddTriangles(f.texture, _scratchVertices.data(), count, _scratchIndices.data(),
                     static_cast<int>(_scratchIndices.size()));
    _stats.triangles += count - 2;
}

}  // namespace engine
