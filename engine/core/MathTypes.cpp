#include "engine/core/MathTypes.h"

#include <utility>

#include <numbers>

namespace engine {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

namespace {
Matrix4 AxisRotation(int axis, float degrees) {
    // Quarter turns are exact so tile grids stay on whole coordinates.
    float c, s;
    float rem = std::fmod(degrees, 360.0f);
    if (rem < 0) rem += 360.0f;
    if (rem == 0.0f) {
        c = 1;
        s = 0;
    } else if (rem == 90.0f) {
        c = 0;
        s = 1;
    } else if (rem == 180.0f) {
        c = -1;
        s = 0;
    } else if (rem == 270.0f) {
        c = 0;
        s = -1;
    } else {
        float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    Matrix4 r;
    int a = (axis + 1) % 3, b = (axis + 2) % 3;
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}
}  // namespace

Matrix4 Matrix4::RotationEuler(Vector3 d) {
    // Most objects turn about one axis or none; a zero angle is the identity exactly, so it is skipped.
    Matrix4 r;
    bool any = false;
    for (auto [axis, angle] : {std::pair{1, d.y}, std::pair{0, d.x}, std::pair{2, d.z}}) {
        if (angle == 0) continue;
        r = any ? r * AxisRotation(axis, angle) : AxisRotation(axis, angle);
        any = true;
    }
    return r;
}

Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    // Translation * rotation * scale written out: the scale multiplies the rotation's columns and the
    // translation fills the last one, the same numbers as the three products, for every scene object
    // in every frame.
    Matrix4 r = RotationEuler(e);
    const float scale[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.m[c][row] *= scale[c];
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
            r.m[c][row] = v;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

}  // namespace engine
