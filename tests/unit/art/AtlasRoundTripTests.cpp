/*
 * Builds the real art tree into a temporary folder, loads the written index with the engine's
 * atlas and compares the two sprite by sprite. The builder's packed list supplies the expected
 * position, size and borders, so a format change made on one side alone fails here.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ArtBuild.h"
#include "engine/render/SpriteAtlas.h"

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace artbuild;

// The game reads the builder's output through the engine's atlas; both sides must agree on every field.
TEST(AtlasRoundTrip, TheEngineAtlasReadsEveryShippedSpriteAsBuilt) {
    TempDir temp("art-roundtrip");
    const fs::path out = temp.File("out");
    ArtBuild build;
    ASSERT_TRUE(build.Load(std::string(TEST_SOURCE_DIR) + "/../assets/art"));
    ASSERT_TRUE(build.Write(out.string()));

    engine::SpriteAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load((out / ArtBuild::INDEX_FILE).string(), &error)) << error;
    // Equal counts rule out extra entries in the atlas, which the loop below, driven by the
    // builder's list, would not notice.
    EXPECT_EQ(atlas.Count(), build.Sprites().size());

    for (const PackedSprite& p : build.packed()) {
        auto sprite = atlas.Get(p.Art->Id);
        ASSERT_NE(sprite, nullptr) << p.Art->Id;
        EXPECT_EQ(sprite->rect().x, p.X) << p.Art->Id;
        EXPECT_EQ(sprite->rect().y, p.Y) << p.Art->Id;
        EXPECT_EQ(sprite->rect().w, p.Art->Image.width()) << p.Art->Id;
        EXPECT_EQ(sprite->rect().h, p.Art->Image.height()) << p.Art->Id;
        const auto& s = p.Art->Slice;
        // Slice holds left, top, right and bottom in that order. A sprite without a slice must
        // come back with four zero borders.
        EXPECT_EQ((std::array<int, 4>{sprite->borderLeft, sprite->borderTop, sprite->borderRight,
                                      sprite->borderBottom}),
                  (p.Art->HasSlice ? s : std::array<int, 4>{}))
            << p.Art->Id;

        // Spot-check the centre pixel through the texture the renderer would upload.
        SDL_Surface* surface = sprite->texture()->surface();
        ASSERT_NE(surface, nullptr);
        // The read below takes four bytes per pixel in the order r, g, b, a, which holds only for
        // this format.
        ASSERT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        const int cx = p.Art->Image.width() / 2, cy = p.Art->Image.height() / 2;
        // The sprite's offset on the sheet is added to the local centre. Rows are stepped by
        // pitch, since SDL may pad a row beyond width * 4.
        const auto* px = static_cast<const uint8_t*>(surface->pixels) + (p.Y + cy) * surface->pitch + (p.X + cx) * 4;
        const Rgba want = p.Art->Image.Get(cx, cy);
        EXPECT_EQ((Rgba{px[0], px[1], px[2], px[3]}), want) << p.Art->Id;
    }
}
