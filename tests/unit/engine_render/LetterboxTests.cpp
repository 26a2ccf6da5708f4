/*
 * Checks how a 720 by 1280 canvas is fitted into windows of other shapes. A table of windows feeds
 * one test that compares the viewport with an expected rectangle and maps that rectangle's corners
 * back to the canvas; two more tests cover points on the bars and a window of no size.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace engine;

namespace {

struct FitCase {
    const char* what;
    int windowW, windowH;
    SDL_Rect expected;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CanvasKeepsItsShapeCentredWithBars) {
    const FitCase& c = GetParam();
    Letterbox box(c.windowW, c.windowH, 720, 1280);
    EXPECT_EQ(box.viewport().x, c.expected.x) << c.what;
    EXPECT_EQ(box.viewport().y, c.expected.y) << c.what;
    EXPECT_EQ(box.viewport().w, c.expected.w) << c.what;
    EXPECT_EQ(box.viewport().h, c.expected.h) << c.what;
    // The viewport's corners map to the canvas corners.
    Vector2 tl = box.WindowToCanvas(static_cast<float>(c.expected.x), static_cast<float>(c.expected.y));
    // The far corner may be a whole unit off because the viewport is in whole pixels: 1920x1080
    // scales by 1080 / 1280 = 0.84375, giving a width of 607.5, rounded to 608, and 608 / 0.84375
    // is about 720.6.
    Vector2 br = box.WindowToCanvas(static_cast<float>(c.expected.x + c.expected.w),
                                    static_cast<float>(c.expected.y + c.expected.h));
    EXPECT_NEAR(tl.x, 0, 0.01) << c.what;
    EXPECT_NEAR(tl.y, 0, 0.01) << c.what;
    EXPECT_NEAR(br.x, 720, 1.0) << c.what;
    EXPECT_NEAR(br.y, 1280, 1.0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(FitCase{"same size", 720, 1280, {0, 0, 720, 1280}},
                                           FitCase{"double size", 1440, 2560, {0, 0, 1440, 2560}},
                                           FitCase{"landscape desktop", 1920, 1080, {656, 0, 608, 1080}},
                                           FitCase{"wider phone", 900, 1280, {90, 0, 720, 1280}},
                                           FitCase{"taller phone", 1080, 2400, {0, 240, 1080, 1920}}));

TEST(Letterbox, PointsOnTheBarsAreOutsideTheCanvas) {
    Letterbox box(1920, 1080, 720, 1280);
    EXPECT_FALSE(box.Contains(100, 500));
    EXPECT_TRUE(box.Contains(960, 540));
    // The viewport starts at x = 656, so this maps to about (100 - 656) / 0.84375 = -659: points
    // on a bar are not clamped to the canvas edge.
    Vector2 onBar = box.WindowToCanvas(100, 500);
    EXPECT_LT(onBar.x, 0);
    Vector2 middle = box.WindowToCanvas(960, 540);
    EXPECT_NEAR(middle.x, 360, 1.0);
    EXPECT_NEAR(middle.y, 640, 1.0);
}

TEST(Letterbox, DegenerateWindowDoesNotDivideByZero) {
    Letterbox box(0, 0, 720, 1280);
    EXPECT_EQ(box.viewport().w, 0);
    Vector2 p = box.WindowToCanvas(10, 10);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
