#include "engine/render/BoxRenderer.h"

#include <cmath>

#include "engine/render/ScenePass.h"

namespace engine {

namespace {
// Corners of each face seen from outside: top-left, top-right, bottom-right, bottom-left.
constexpr float H = 0.5f;
constexpr Vector3 FACE_CORNER_POINTS[6][4] = {
    {{H, H, -H}, {H, H, H}, {H, -H, H}, {H, -H, -H}},      // +X
    {{-H, H, H}, {-H, H, -H}, {-H, -H, -H}, {-H, -H, H}},  // -X
    {{-H, H, H}, {H, H, H}, {H, H, -H}, {-H, H, -H}},      // +Y
    {{H, -H, H}, {-H, -H, H}, {-H, -H, -H}, {H, -H, -H}},  // -Y
    {{H, H, H}, {-H, H, H}, {-H, -H, H}, {H, -H, H}},      // +Z
    {{-H, H, -H}, {H, H, -H}, {H, -H, -H}, {-H, -H, -H}},  // -Z
};
// The same corners as numbers into the eight below (x = bit 0, y = bit 1, z = bit 2), worked out once.
constexpr int CornerIndex(Vector3 l) {
    return (l.x > 0 ? 1 : 0) | (l.y > 0 ? 2 : 0) | (l.z > 0 ? 4 : 0);
}
struct FaceCornerIndex {
    int at[6][4];
    constexpr FaceCornerIndex() : at{} {
        for (int f = 0; f < 6; ++f)
            for (int c = 0; c < 4; ++c) at[f][c] = CornerIndex(FACE_CORNER_POINTS[f][c]);
    }
    constexpr const int* operator[](int f) const { return at[f]; }
};
constexpr FaceCornerIndex FACE_CORNER_INDEX;
}  // namespace

void BoxRenderer::Collect(ScenePass& pass, const Matrix4& m) {
    Vector3 center = m.MultiplyPoint({0, 0, 0});
    Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0}),
            az = m.MultiplyVector({0, 0, 1});
    float radius = 0.5f * std::sqrt(Dot(ax, ax) + Dot(ay, ay) + Dot(az, az));
    if (!pass.SphereVisible(center, radius)) {
        pass.CountCulledObject();
        return;
    }
    Vector3 corners[8];
    // Corner k has x = bit0, y = bit1, z = bit2 (set = +0.5).
    for (int k = 0; k < 8; ++k) {
        Vector3 l{(k & 1) ? H : -H, (k & 2) ? H : -H, (k & 4) ? H : -H};
        corners[k] = center + ax * l.x + ay * l.y + az * l.z;
    }
    for (int f = 0; f < 6; ++f) {
        if (!faceVisible[f]) continue;
        // A face's normal is one of the box's axes, already at hand.
        const Vector3 axis = f < 2 ? ax : f < 4 ? ay : az;
        const Vector3 n = (f % 2 == 0) ? axis : axis * -1.0f;
        Vector3 p = corners[FACE_CORNER_INDEX[f][0]];
        if (Dot(n, p) >= 0) {
            pass.CountCulledFace();
            continue;
        }
        const Sprite* s = faceSprites[f] ? faceSprites[f].get() : sprite.get();
        Vector3 q[4];
        for (int c = 0; c < 4; ++c) q[c] = corners[FACE_CORNER_INDEX[f][c]];
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (s) s->UV(&u0, &v0, &u1, &v1);
        pass.AddFace(s ? s->texture() : nullptr, q, u0, v0, u1, v1, color);
    }
}

int BoxRenderer::FaceState(uint64_t* words) const {
    words[0] = reinterpret_cast<uintptr_t>(sprite.get());
    uint64_t visible = 0;
    for (int f = 0; f < 6; ++f) {
        words[1 + f] = reinterpret_cast<uintptr_t>(faceSprites[f].get());
        visible |= static_cast<uint64_t>(faceVisible[f]) << f;
    }
    words[7] = visible;
    words[8] = PackColor(color);
    return 9;
}

}  // namespace engine
