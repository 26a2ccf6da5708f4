/*
 * Turns one unit square into at most one face of the pass, after a bounding-sphere and a back-face
 * test. The pass replays captured faces while the matrix and FaceState's words stay equal, so a
 * new field read in Collect belongs in FaceState too.
 */
#include "engine/render/QuadRenderer.h"

#include <cmath>

#include "engine/render/ScenePass.h"

namespace engine {

void QuadRenderer::Collect(ScenePass& pass, const Matrix4& m) {
    Vector3 q[4] = {m.MultiplyPoint({-0.5f, 0.5f, 0}), m.MultiplyPoint({0.5f, 0.5f, 0}),
                    m.MultiplyPoint({0.5f, -0.5f, 0}), m.MultiplyPoint({-0.5f, -0.5f, 0})};
    Vector3 center = m.MultiplyPoint({0, 0, 0});
    Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    float radius = 0.5f * std::sqrt(Dot(ax, ax) + Dot(ay, ay));
    if (!pass.SphereVisible(center, radius)) {
        pass.CountCulledObject();
        return;
    }
    Vector3 n = m.MultiplyVector({0, 0, -1});
    // The eye is the origin of camera space, so q[0] is also a line of sight.
    if (Dot(n, q[0]) >= 0 && !doubleSided) {
        pass.CountCulledFace();
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) sprite->UV(&u0, &v0, &u1, &v1);
    pass.AddFace(sprite ? sprite->texture() : nullptr, q, u0, v0, u1, v1, color);
}

int QuadRenderer::FaceState(uint64_t* words) const {
    words[0] = reinterpret_cast<uintptr_t>(sprite.get());
    words[1] = doubleSided;
    words[2] = PackColor(color);
    return 3;
}

}  // namespace engine
