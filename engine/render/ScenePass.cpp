#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

void ScenePass::Build(World& world, const Camera& camera, DrawList& out) {
    _stats = {};
    _faces.clear();
    _reused = 0;
    ++_build;
    _keptSeen = 0;
    _walk = 0;
    _walkAt = 0;
    _keptAt = 0;
    _keptChanged = false;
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
    _fogStart = camera.fogStart;
    _fogEnd = camera.fogEnd;
    _fogFloor = camera.fogFloor;

    Lens lens{&camera, world.Serial(),
              {_near, _far, _tanH, _tanV, _focal, _cx, _cy, camera.fogStart, camera.fogEnd, camera.fogFloor,
               camera.viewport.w, camera.viewport.h}};
    if (!(lens == _lens)) {
        _kept.clear();
        _walkOrder.clear();
        _lens = lens;
    }

    Matrix4 view = camera.WorldToCameraMatrix();
    // While the camera moves every face moves with it: keeping them would only cost.
    _cameraStill = std::memcmp(&view, &_lastView, sizeof view) == 0;
    _lastView = view;
    for (GameObject* root : world.Roots())
        if (root->activeSelf() && !root->IsDestroyed()) Walk(*root, view);
    _walkOrder.resize(_walkAt);
    if (_keptAt != _keptSerials.size()) {
        _keptChanged = true;
        _keptSerials.resize(_keptAt);
        _keptEntries.resize(_keptAt);
        _keptWalk.resize(_keptAt);
    }
    // Scenery gone from the view (destroyed, hidden, switched off) is forgotten.
    if (_cameraStill && _keptSeen != _kept.size())
        std::erase_if(_kept, [this](const auto& e) { return e.second.seen != _build; });
    if (_keptChanged) SortKept();

    // Painter's order: far first; equal depths keep the order they were met in. Depths are never
    // negative, so their bits order like the numbers: one key per face holds the inverted depth above
    // the index, and plain integers sort fast and stably. Only what was collected this frame is
    // sorted here; the kept scenery stands in its own order, and the two are merged as drawn.
    _order.resize(_faces.size());
    for (size_t i = 0; i < _faces.size(); ++i) {
        uint32_t bits;
        std::memcpy(&bits, &_faces[i].depth, sizeof bits);
        _order[i] = (static_cast<uint64_t>(~bits) << 32) | static_cast<uint32_t>(i);
    }
    SortKeys(_order);

    SDL_Rect clip{static_cast<int>(camera.viewport.x), static_cast<int>(camera.viewport.y),
                  static_cast<int>(camera.viewport.w), static_cast<int>(camera.viewport.h)};
    out.SetClip(&clip);
    const uint32_t keptCount = static_cast<uint32_t>(_keptDraws.size());
    uint32_t next = 0;
    for (uint64_t key : _order) {
        const Face& f = _faces[static_cast<uint32_t>(key)];
        const uint32_t depthKey = static_cast<uint32_t>(key >> 32);
        // Kept faces before this one: farther, or as far and met earlier in the walk.
        if (next < keptCount) {
            auto first = std::partition_point(
                _keptDraws.begin() + next, _keptDraws.end(), [&](const KeptDraw& d) {
                    return d.key < depthKey || (d.key == depthKey && _keptWalk[d.slot] + d.face < f.walk);
                });
            const uint32_t upTo = static_cast<uint32_t>(first - _keptDraws.begin());
            EmitKept(next, upTo, out);
            next = upTo;
        }
        Emit(f, out);
    }
    EmitKept(next, keptCount, out);
    out.SetClip(nullptr);
    _stats.keptFaces = _keptFaceCount;
    _stats.faces = static_cast<int>(_faces.size()) + _keptFaceCount;
    _stats.subdividedFaces += _keptSubdivided;
    _stats.triangles += _keptTriangles;
}

void ScenePass::Walk(GameObject& object, const Matrix4& parentToCamera) {
    // A canvas and everything under it is drawn by the UI pass; nothing there is in the 3D view.
    if (object.HasRole(ComponentRole::Canvas)) return;
    const Transform& t = object.transform();
    const bool draws = object.HasRole(ComponentRole::WorldRenderer);
    if (!draws && t.children().empty()) return;  // nothing here needs its placement
    Matrix4 m = parentToCamera * t.localMatrix();
    if (draws && !object.IsDestroyed())
        for (const auto& c : object.components())
            if (GameObject::Is(*c, ComponentRole::WorldRenderer) && !c->IsDestroyed())
                if (auto* r = static_cast<WorldRenderer*>(c.get()); r->enabled()) CollectScenery(*r, m);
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

ScenePass::Kept& ScenePass::KeptFor(int renderer) {
    // Scenery is met in the same order frame after frame: look where it stood last time first.
    Kept* k = _walkAt < _walkOrder.size() ? _walkOrder[_walkAt] : nullptr;
    if (!k || k->renderer != renderer) {
        k = &_kept[renderer];
        k->renderer = renderer;
        if (_walkAt < _walkOrder.size())
            _walkOrder[_walkAt] = k;
        else
            _walkOrder.push_back(k);
    }
    ++_walkAt;
    return *k;
}

void ScenePass::NoteReused(Kept& kept) {
    // The kept order stands while the same captures come in the same walking order.
    const size_t at = _keptAt++;
    if (at == _keptSerials.size()) {
        _keptSerials.push_back(kept.serial);
        _keptEntries.push_back(&kept);
        _keptWalk.push_back(_walk);
        _keptChanged = true;
    } else {
        if (_keptSerials[at] != kept.serial) {
            _keptSerials[at] = kept.serial;
            _keptChanged = true;
        }
        _keptEntries[at] = &kept;
        _keptWalk[at] = _walk;
    }
    _walk += static_cast<uint32_t>(kept.faces.size());
}

void ScenePass::CollectScenery(WorldRenderer& r, const Matrix4& m) {
    uint64_t state[WorldRenderer::MAX_FACE_STATE];
    const int words = _cameraStill ? r.FaceState(state) : -1;
    if (words < 0 || words > WorldRenderer::MAX_FACE_STATE) {
        r.Collect(*this, m);
        return;
    }
    Kept& kept = KeptFor(r.GetInstanceID());
    const bool same = kept.seen != 0 && kept.stateWords == words &&
                      std::equal(state, state + words, kept.state) &&
                      std::memcmp(&kept.localToCamera, &m, sizeof m) == 0;
    kept.seen = _build;
    ++_keptSeen;
    if (!same || !kept.captured) {
        // Moved or changed (or new): remember what it depends on, and keep its faces only once it
        // has stayed the same for a frame, so what moves every frame costs no copies.
        kept.localToCamera = m;
        kept.stateWords = words;
        std::copy(state, state + words, kept.state);
        kept.faces.clear();
        kept.captured = same;
        if (!same) {
            r.Collect(*this, m);
            return;
        }
    } else {
        ++_reused;
        _stats.culledObjects += kept.culledObjects;
        _stats.culledFaces += kept.culledFaces;
        NoteReused(kept);
        return;
    }
    kept.serial = ++_serials;
    const Stats before = _stats;
    const size_t first = _faces.size();
    r.Collect(*this, m);
    kept.culledObjects = _stats.culledObjects - before.culledObjects;
    kept.culledFaces = _stats.culledFaces - before.culledFaces;
    for (size_t i = first; i < _faces.size(); ++i) {
        _faces[i].kept = &kept;
        _faces[i].keptIndex = static_cast<int>(i - first);
        kept.faces.emplace_back().face = _faces[i];
    }
}

void ScenePass::SortKept() {
    _keptDraws.clear();
    _keptVertices.clear();
    _keptIndices.clear();
    _keptKeys.clear();
    _keptFaceEntry.clear();
    _keptFaceCount = _keptTriangles = _keptSubdivided = 0;
    if (_keptEntries.empty()) return;
    ++_keptSorts;
    // The same keys as the frame's own sort, numbered in walking order, so ties come out alike.
    for (size_t slot = 0; slot < _keptEntries.size(); ++slot) {
        Kept& kept = *_keptEntries[slot];
        for (size_t i = 0; i < kept.faces.size(); ++i) {
            KeptFace& k = kept.faces[i];
            if (!k.built) {
                k.built = true;
                if (Cut(k.face, &k.subdivided)) {
                    k.vertices = _scratchVertices;
                    k.indices = _scratchIndices;
                }
            }
            ++_keptFaceCount;
            if (k.subdivided) ++_keptSubdivided;
            if (k.indices.empty()) continue;
            uint32_t bits;
            std::memcpy(&bits, &k.face.depth, sizeof bits);
            _keptKeys.push_back((static_cast<uint64_t>(~bits) << 32) | static_cast<uint32_t>(_keptFaceEntry.size() / 2));
            _keptFaceEntry.push_back(static_cast<uint32_t>(slot));
            _keptFaceEntry.push_back(static_cast<uint32_t>(i));
        }
    }
    SortKeys(_keptKeys);
    // Every kept triangle once, in drawing order, so a stretch of the order goes out in one call
    // per texture.
    _keptDraws.reserve(_keptKeys.size());
    for (uint64_t key : _keptKeys) {
        const uint32_t n = static_cast<uint32_t>(key);
        const uint32_t slot = _keptFaceEntry[2 * n], face = _keptFaceEntry[2 * n + 1];
        const KeptFace& k = _keptEntries[slot]->faces[face];
        const int firstVertex = static_cast<int>(_keptVertices.size());
        _keptDraws.push_back({static_cast<uint32_t>(key >> 32), slot, face, k.face.texture, firstVertex,
                              static_cast<int>(_keptIndices.size()), 0});
        _keptVertices.insert(_keptVertices.end(), k.vertices.begin(), k.vertices.end());
        for (int index : k.indices) _keptIndices.push_back(firstVertex + index);
        _keptTriangles += static_cast<int>(k.indices.size() / 3);
    }
    uint32_t runEnd = static_cast<uint32_t>(_keptDraws.size());
    for (size_t i = _keptDraws.size(); i-- > 0;) {
        if (i + 1 < _keptDraws.size() && _keptDraws[i + 1].texture != _keptDraws[i].texture)
            runEnd = static_cast<uint32_t>(i + 1);
        _keptDraws[i].runEnd = runEnd;
    }
}

void ScenePass::EmitKept(uint32_t from, uint32_t to, DrawList& out) {
    const uint32_t count = static_cast<uint32_t>(_keptDraws.size());
    while (from < to) {
        const KeptDraw& d = _keptDraws[from];
        const uint32_t end = std::min(d.runEnd, to);
        const int endVertex = end < count ? _keptDraws[end].firstVertex : static_cast<int>(_keptVertices.size());
        const int endIndex = end < count ? _keptDraws[end].firstIndex : static_cast<int>(_keptIndices.size());
        out.AddTriangles(d.texture, _keptVertices.data() + d.firstVertex, endVertex - d.firstVertex,
                         _keptIndices.data() + d.firstIndex, endIndex - d.firstIndex, d.firstVertex);
        from = end;
    }
}

void ScenePass::AddFace(Texture* texture, const Vector3 corners[4], float u0, float v0, float u1, float v1,
                        SDL_Color color) {
    float maxZ = std::max({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
    float minZ = std::min({corners[0].z, corners[1].z, corners[2].z, corners[3].z});
    if (maxZ < _near || minZ > _far) {
        ++_stats.culledFaces;
        return;
    }
    if (OutsideView(corners, 4)) {
        ++_stats.culledFaces;
        return;
    }
    Vector3 center = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    Face& f = _faces.emplace_back();
    f.texture = texture;
    for (int k = 0; k < 4; ++k) f.v[k] = corners[k];
    f.u0 = u0;
    f.v0 = v0;
    f.u1 = u1;
    f.v1 = v1;
    f.color = color;
    f.depth = center.Length();
    f.walk = _walk++;
    // A broken placement must not break the far-to-near order of everything else.
    if (!(f.depth >= 0)) f.depth = std::numeric_limits<float>::infinity();
}

void ScenePass::SortKeys(std::vector<uint64_t>& keys) {
    // Least significant digit first over the depth half of the key: stable, so faces of equal depth
    // stay in the order they were added; a few thousand faces sort several times faster than by
    // comparisons.
    const size_t n = keys.size();
    if (n < 2) return;
    // Every key is distinct (the index is part of it), so any sort gives the stable order; a few
    // keys are sorted before the digit counts below would even be cleared.
    if (n <= SMALL_SORT) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    _sortBuffer.resize(n);
    uint64_t* from = keys.data();
    uint64_t* to = _sortBuffer.data();
    for (int shift = 32; shift < 64; shift += 8) {
        size_t count[257] = {};
        for (size_t i = 0; i < n; ++i) ++count[((from[i] >> shift) & 0xFF) + 1];
        if (count[((from[0] >> shift) & 0xFF) + 1] == n) continue;  // one digit for all
        for (int d = 0; d < 256; ++d) count[d + 1] += count[d];
        for (size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

bool ScenePass::OutsideView(const Vector3* p, int count) const {
    // Entirely beyond one side plane of a slightly wider view: nothing of it can reach the viewport.
    const float th = _tanH * VIEW_MARGIN, tv = _tanV * VIEW_MARGIN;
    bool right = true, left = true, up = true, down = true;
    for (int k = 0; k < count; ++k) {
        right = right && p[k].x > p[k].z * th;
        left = left && -p[k].x > p[k].z * th;
        up = up && p[k].y > p[k].z * tv;
        down = down && -p[k].y > p[k].z * tv;
    }
    return right || left || up || down;
}

void ScenePass::Emit(const Face& f, DrawList& out) {
    if (f.kept) {
        KeptFace& k = f.kept->faces[static_cast<size_t>(f.keptIndex)];
        if (!k.built) {
            k.built = true;
            if (Cut(f, &k.subdivided)) {
                k.vertices = _scratchVertices;
                k.indices = _scratchIndices;
            }
        }
        if (k.subdivided) ++_stats.subdividedFaces;
        if (k.indices.empty()) return;
        out.AddTriangles(f.texture, k.vertices.data(), static_cast<int>(k.vertices.size()), k.indices.data(),
                         static_cast<int>(k.indices.size()));
        _stats.triangles += static_cast<int>(k.indices.size() / 3);
        return;
    }
    bool subdivided = false;
    const bool any = Cut(f, &subdivided);
    if (subdivided) ++_stats.subdividedFaces;
    if (!any) return;
    // One call per face: every piece shares the face's texture, so they land in one batch.
    out.AddTriangles(f.texture, _scratchVertices.data(), static_cast<int>(_scratchVertices.size()),
                     _scratchIndices.data(), static_cast<int>(_scratchIndices.size()));
    _stats.triangles += static_cast<int>(_scratchIndices.size() / 3);
}

bool ScenePass::Cut(const Face& f, bool* subdivided) {
    *subdivided = false;
    float minZ = std::min({f.v[0].z, f.v[1].z, f.v[2].z, f.v[3].z});
    float size = std::max((f.v[1] - f.v[0]).Length(), (f.v[3] - f.v[0]).Length());
    int n = 1;
    if (minZ < size * SUBDIVIDE_RATIO)
        n = std::clamp(static_cast<int>(std::ceil(size * SUBDIVIDE_RATIO / std::max(minZ, 0.05f))), 1,
                       MAX_SUBDIVISIONS);
    *subdivided = n > 1;
    // The (n+1) x (n+1) corners of the cells, each computed, projected and fogged once and shared by
    // the cells around it.
    const int side = n + 1;
    // Members, not locals: their elements would be zeroed on every call.
    ClipVertex* grid = _grid;
    int* gridVertex = _gridVertex;
    // Which planes each corner lies beyond: behind the near plane, or outside a side of a slightly
    // wider view. A cell whose corners share a plane is wholly beyond it.
    uint8_t* outside = _gridOutside;
    const float th = _tanH * VIEW_MARGIN, tv = _tanV * VIEW_MARGIN;
    for (int j = 0; j <= n; ++j) {
        const float t = static_cast<float>(j) / n;
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / n;
            // Bilinear position across the face; texture coordinates follow linearly.
            Vector3 top = f.v[0] + (f.v[1] - f.v[0]) * s;
            Vector3 bottom = f.v[3] + (f.v[2] - f.v[3]) * s;
            const int at = j * side + i;
            ClipVertex& g = grid[at];
            g.p = top + (bottom - top) * t;
            g.u = f.u0 + (f.u1 - f.u0) * s;
            g.v = f.v0 + (f.v1 - f.v0) * t;
            gridVertex[at] = -1;
            const Vector3& p = g.p;
            outside[at] = static_cast<uint8_t>((p.z >= _near ? 0 : BEHIND) | (p.x > p.z * th ? RIGHT : 0) |
                                               (-p.x > p.z * th ? LEFT : 0) | (p.y > p.z * tv ? UP : 0) |
                                               (-p.y > p.z * tv ? DOWN : 0));
        }
    }
    _scratchVertices.clear();
    _scratchIndices.clear();
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int corner[4] = {j * side + i, j * side + i + 1, (j + 1) * side + i + 1, (j + 1) * side + i};
            const uint8_t all = outside[corner[0]] & outside[corner[1]] & outside[corner[2]] & outside[corner[3]];
            if (all) continue;
            const uint8_t any = outside[corner[0]] | outside[corner[1]] | outside[corner[2]] | outside[corner[3]];
            if (!(any & BEHIND)) {
                int index[4];
                for (int k = 0; k < 4; ++k) {
                    int& shared = gridVertex[corner[k]];
                    if (shared < 0) shared = AddVertex(f, grid[corner[k]]);
                    index[k] = shared;
                }
                for (int k = 1; k + 1 < 4; ++k) {
                    _scratchIndices.push_back(index[0]);
                    _scratchIndices.push_back(index[k]);
                    _scratchIndices.push_back(index[k + 1]);
                }
                continue;
            }
            ClipVertex cell[4];
            for (int k = 0; k < 4; ++k) cell[k] = grid[corner[k]];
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
            if (count < 3) continue;
            const int first = AddVertex(f, poly[0]);
            for (int k = 1; k < count; ++k) AddVertex(f, poly[k]);
            for (int k = 1; k + 1 < count; ++k) {
                _scratchIndices.push_back(first);
                _scratchIndices.push_back(first + k);
                _scratchIndices.push_back(first + k + 1);
            }
        }
    }
    return !_scratchIndices.empty();
}

int ScenePass::AddVertex(const Face& f, const ClipVertex& c) {
    float z = std::max(c.p.z, _near);
    SDL_Vertex v;
    v.position = {_cx + c.p.x / z * _focal, _cy - c.p.y / z * _focal};
    // The camera's fog, worked out here with the same steps so the call stays out of the inner loop.
    const float depth = c.p.Length();
    float fog = 1.0f;
    if (!(depth <= _fogStart || _fogEnd <= _fogStart)) {
        const float t = std::min(1.0f, (depth - _fogStart) / (_fogEnd - _fogStart));
        fog = 1.0f - t * (1.0f - _fogFloor);
    }
    v.color = {static_cast<Uint8>(f.color.r * fog), static_cast<Uint8>(f.color.g * fog),
               static_cast<Uint8>(f.color.b * fog), f.color.a};
    v.tex_coord = {c.u, c.v};
    _scratchVertices.push_back(v);
    return static_cast<int>(_scratchVertices.size()) - 1;
}

}  // namespace engine
