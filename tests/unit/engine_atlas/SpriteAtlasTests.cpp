/*
 * These tests load a sprite index written as JSON next to a real PNG sheet, then look sprites up
 * by name. The fixture makes the sheet, and the tests supply different index texts. They check the
 * rectangles and borders that come back, the sharing of textures, and that a failed load names its
 * cause and leaves the loaded sprites in place.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::SpriteAtlas;

namespace {

class SpriteAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = temp.path();
        // The sheet is 32 by 16 pixels, and the rectangles in the indexes below are chosen against
        // that size.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "ui.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Overwrites the same file on each call, in the sheet's folder, because sheet names are looked
    // up beside the index.
    std::string WriteIndex(const std::string& body) {
        std::ofstream(dir / "sprites.json") << body;
        return (dir / "sprites.json").string();
    }
    TempDir temp{"atlas-test"};
    fs::path dir;
};

TEST_F(SpriteAtlasTest, LoadsNamedSpritesWithTheirNineSliceBorders) {
    SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(WriteIndex(R"({"sprites": {
        "ui_button": {"sheet": "ui.png", "x": 0, "y": 0, "w": 16, "h": 16, "slice": [3, 4, 5, 6]},
        "ui_solid": {"sheet": "ui.png", "x": 16, "y": 0, "w": 1, "h": 1}}})"),
                           &error))
        << error;
    EXPECT_EQ(atlas.Count(), 2u);
    auto button = atlas.Get("ui_button");
    ASSERT_NE(button, nullptr);
    // The four border values differ, so two swapped sides would fail the test.
    EXPECT_EQ(button->rect().w, 16);
    // The index lists left, top, right, bottom.
    EXPECT_EQ(button->borderLeft, 3);
    EXPECT_EQ(button->borderTop, 4);
    EXPECT_EQ(button->borderRight, 5);
    EXPECT_EQ(button->borderBottom, 6);
    auto solid = atlas.Get("ui_solid");
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->HasBorder());
    EXPECT_EQ(solid->texture(), button->texture());  // one texture per sheet
    EXPECT_EQ(atlas.Get("missing"), nullptr);
}

TEST_F(SpriteAtlasTest, BadIndexesFailWithTheSpriteNamedAndKeepWhatWasLoaded) {
    SpriteAtlas atlas;
    std::string error;
    // Sprite "a" is loaded once, and the atlas is then reused for the broken indexes, so "a" has
    // to survive seven failed loads in a row.
    ASSERT_TRUE(atlas.Load(
        WriteIndex(R"({"sprites": {"a": {"sheet": "ui.png", "x": 0, "y": 0, "w": 4, "h": 4}}})"), &error));
    struct Case {
        std::string body, mentions;
    };
    // Sprite "c" starts at x = 30 and is 4 wide, so it would end at 34 on a sheet 32 wide. Sprite
    // "e" has its width as a string, and "f" gives two borders where four are needed.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"other": {}})", "no \"sprites\""},
        {R"({"sprites": {"b": {"sheet": "gone.png", "x": 0, "y": 0, "w": 4, "h": 4}}})", "sprite \"b\""},
        {R"({"sprites": {"c": {"sheet": "ui.png", "x": 30, "y": 0, "w": 4, "h": 4}}})", "outside ui.png"},
        {R"({"sprites": {"d": {"sheet": "../ui.png", "x": 0, "y": 0, "w": 4, "h": 4}}})", "beside the index"},
        {R"({"sprites": {"e": {"sheet": "ui.png", "x": 0, "y": 0, "w": "4", "h": 4}}})", "whole numbers"},
        {R"({"sprites": {"f": {"sheet": "ui.png", "x": 0, "y": 0, "w": 4, "h": 4, "slice": [1, 2]}}})",
         "slice"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(atlas.Load(WriteIndex(c.body), &error)) << c.body;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(atlas.Get("a"), nullptr) << "a failed load must not drop the sprites already loaded";
    }
}

}  // namespace
