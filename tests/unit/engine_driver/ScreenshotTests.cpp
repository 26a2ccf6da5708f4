/*
 * These tests take real screenshots and compare their pixels. The fixture puts a 3D corridor in
 * the top half and two lines of text on a panel in the bottom half, and the main test changes one
 * thing between shots. Fixed rectangles then show that the changed area differs and the others are
 * identical, which needs rendering to be repeatable.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/app/DemoScene.h"
#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Owns its surface and frees it once, so shots are passed by reference and not copied.
struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s) SDL_FreeSurface(s);
    }
    // Expects 4 bytes per pixel, which Take ensures, and coordinates inside the image. Rows are
    // found by pitch because they may be padded. Setting the top byte leaves alpha out of
    // comparisons on a little-endian machine.
    Uint32 At(int x, int y) const {
        return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4) |
               0xFF000000u;
    }
};

// Pixels that differ between two shots inside a canvas rectangle (pixels, y down).
int Differences(const Shot& a, const Shot& b, SDL_Rect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

// Looks at every second pixel in both directions, a quarter of the area, which is plenty for
// telling a textured picture from a flat one.
int DistinctColours(const Shot& a, SDL_Rect r) {
    std::set<Uint32> colours;
    for (int y = r.y; y < r.y + r.h; y += 2)
        for (int x = r.x; x < r.x + r.w; x += 2) colours.insert(a.At(x, y));
    return static_cast<int>(colours.size());
}

// A corridor in the top half, a Japanese and an English line in the bottom half.
class ScreenshotTest : public ::testing::Test {
  protected:
    ScreenshotTest() : events(world), driver(world, events) {
        DemoScene::BuildScenery(world, 1);
        GameObject* camObj = world.CreateObject("Camera");
        camObj->transform().localPosition = {DemoScene::LANE_X, 0, 0.5f};
        auto* camera = camObj->AddComponent<Camera>();
        camera->SetAsMain();
        camera->viewport = {0, 0, 720, 640};
        camera->backgroundColor = {0, 0, 0, 255};

        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* panel = world.CreateObject("Panel", &canvas->transform());
        // Anchored to the bottom centre and raised by 320, half its height, the panel fills the
        // lower 640 pixels of the 1280-pixel canvas, right below the camera's viewport.
        panel->AddComponent<RectTransform>()->SetAnchor({0.5f, 0}, {720, 640}, {0, 320});
        panel->AddComponent<Image>()->color = {30, 40, 80, 255};
        japanese = Line("Japanese", panel, {0.5f, 0.75f}, "地下迷宮の入口");
        english = Line("English", panel, {0.5f, 0.25f}, "The gate of the deep");
    }
    Text* Line(const char* name, GameObject* parent, Vector2 anchor, const char* text) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->SetAnchor(anchor, {700, 120});
        auto* t = o->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(56);
        t->SetAlignment(TextAnchor::MiddleCenter);
        return t;
    }
    TempDir temp;
    // Returns nothing because the ASSERT macros need a void function, so the result goes into the
    // caller's Shot. Pass an empty one: a surface already in it would be overwritten, not freed.
    void Take(Shot& shot, const char* name) {
        std::string path = temp.File(name);
        ASSERT_TRUE(driver.Screenshot(path)) << driver.lastError();
        shot.s = IMG_Load(path.c_str());
        ASSERT_NE(shot.s, nullptr) << IMG_GetError();
        ASSERT_EQ(shot.s->w, 720);
        ASSERT_EQ(shot.s->h, 1280);
        // The loaded PNG may use another pixel layout, while At reads 32-bit pixels.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot.s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot.s);
        shot.s = rgba;
    }
    World world;
    EventSystem events;
    TestDriver driver;
    Text* japanese = nullptr;
    Text* english = nullptr;
    const SDL_Rect corridor{0, 0, 720, 640};
    // The bands match the text boxes. Anchor 0.75 is 160 below the panel's top, so a box 120 high
    // starts at 640 + 160 - 60 = 740. Anchor 0.25 gives 640 + 480 - 60 = 1060 for the English
    // line.
    const SDL_Rect japaneseBand{0, 640 + 100, 720, 120};
    const SDL_Rect englishBand{0, 640 + 420, 720, 120};
};

TEST_F(ScreenshotTest, ShowsTextInBothLanguagesAndTheCorridorAndChangesOnlyWhereItMust) {
    Shot first;
    Take(first, "shot_first.png");
    // Not blank: the corridor is textured and shaded, both lines put ink on the panel.
    EXPECT_GT(DistinctColours(first, corridor), 200);
    EXPECT_GT(DistinctColours(first, japaneseBand), 8);
    EXPECT_GT(DistinctColours(first, englishBand), 8);

    japanese->SetText("宝箱を開けた");
    Shot second;
    Take(second, "shot_second.png");
    EXPECT_GT(Differences(first, second, japaneseBand), 500);
    // Zero, not a small tolerance: new text in one line must not shift a single pixel elsewhere.
    EXPECT_EQ(Differences(first, second, englishBand), 0);
    EXPECT_EQ(Differences(first, second, corridor), 0);

    // Without the scenery the top half is the camera's plain background.
    world.Find("Scenery")->SetActive(false);
    Shot third;
    Take(third, "shot_third.png");
    // Compared with the second shot, so hiding the scenery is the one change. More than half of
    // the 460800 corridor pixels must differ, and the single colour left is the background.
    EXPECT_GT(Differences(second, third, corridor), 720 * 640 / 2);
    EXPECT_EQ(DistinctColours(third, corridor), 1);
    EXPECT_EQ(Differences(second, third, englishBand), 0);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithAReason) {
    // A failed screenshot returns false and puts the path in lastError.
    EXPECT_FALSE(driver.Screenshot("/no/such/folder/shot.png"));
    EXPECT_NE(driver.lastError().find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
