#include <gtest/gtest.h>

#include "engine/core/MathTypes.h"

using namespace engine;

namespace {

// The written-out transform gives the numbers of translation * rotation (Y, then X, then Z) * scale,
// for unrotated objects (the fast path) as for objects turned about one or all axes.
TEST(Matrix4, TrsIsTranslationTimesRotationTimesScale) {
    struct Case {
        Vector3 t, e, s;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},       {{3, -2, 18}, {0, 0, 0}, {1, 2.5f, 0.5f}},
                 {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},       {{-4, 0.5f, 7}, {30, 0, 0}, {1, 1, 3}},
                 {{0, 0, -8}, {0, 0, -45}, {0.25f, 1, 1}}, {{5, 6, 7}, {10, 200, -33}, {1.5f, 0.75f, 2}}};
    for (const auto& c : cases) {
        const Matrix4 expected = Matrix4::Translation(c.t) * Matrix4::RotationEuler({0, c.e.y, 0}) *
                                 Matrix4::RotationEuler({c.e.x, 0, 0}) * Matrix4::RotationEuler({0, 0, c.e.z}) *
                                 Matrix4::Scale(c.s);
        const Matrix4 got = Matrix4::TRS(c.t, c.e, c.s);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(got.m[col][row], expected.m[col][row], 1e-5f)
                    << "angles " << c.e.x << "," << c.e.y << "," << c.e.z << " at [" << col << "][" << row << "]";
    }
}

}  // namespace
