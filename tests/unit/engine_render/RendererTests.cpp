/*
 * Exercises the path from pixels to screen: textures are made or loaded, rectangles using them are
 * gathered into draw list batches, and a headless renderer draws the list and hands back a surface
 * to read colours from. The drawing tests run once per backend. A texture's pixels live in a
 * surface the tests write directly, so after the first upload a change reaches the picture only
 * once it has been reported with MarkDirty.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The pitch is in bytes and may exceed width * 4, so the row offset is added before the cast. Only
// surfaces with 4 bytes per pixel can be read this way.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

SDL_Color ColorAt(SDL_Surface* s, int x, int y) {
    SDL_Color c;
    SDL_GetRGBA(PixelAt(s, x, y), s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A batch goes on while both texture and clip stay the same. Four rectangles give three batches
// here: two with the first texture, one with the second, and one more when only the clip changes.
TEST(DrawList, BatchesShareTextureAndClip) {
    auto a = Texture::Create(4, 4);
    auto b = Texture::Create(4, 4);
    DrawList list;
    list.AddRect(a.get(), 0, 0, 10, 10, 0, 0, 1, 1, {255, 255, 255, 255});
    list.AddRect(a.get(), 10, 0, 10, 10, 0, 0, 1, 1, {255, 255, 255, 255});
    EXPECT_EQ(list.batches().size(), 1u);
    list.AddRect(b.get(), 0, 0, 10, 10, 0, 0, 1, 1, {255, 255, 255, 255});
    EXPECT_EQ(list.batches().size(), 2u);
    SDL_Rect clip{0, 0, 5, 5};
    list.SetClip(&clip);
    list.AddRect(b.get(), 0, 0, 10, 10, 0, 0, 1, 1, {255, 255, 255, 255});
    EXPECT_EQ(list.batches().size(), 3u);
    EXPECT_TRUE(list.batches().back().clipped);
    // Indices of a batch are relative to its first vertex.
    const DrawBatch& first = list.batches()[0];
    EXPECT_EQ(first.vertexCount, 8);
    // Each rectangle takes 4 vertices and 6 indices, so index 6 opens the second rectangle and
    // points at vertex 4.
    EXPECT_EQ(list.indices()[first.firstIndex + 6], 4);
    EXPECT_EQ(list.TriangleCount(), 8);
}

TEST(SpriteSheet, GridCutsRowsFromTheTopLeft) {
    auto t = Texture::Create(64, 40);
    SpriteSheet sheet = SpriteSheet::Grid(t, 16, 16);
    ASSERT_EQ(sheet.Count(), 8);  // 4 across, 2 down; the 8 leftover rows are dropped
    // Cells are numbered along the rows: with 4 across, index 5 is row 1, column 1, whose corner
    // is (16, 16). Indices 8 and 9 lie past the end, so Get gives null and Name refuses.
    EXPECT_EQ(sheet.Get(5)->rect().x, 16);
    EXPECT_EQ(sheet.Get(5)->rect().y, 16);
    EXPECT_EQ(sheet.Get(8), nullptr);
    EXPECT_TRUE(sheet.Name("door", 5));
    EXPECT_FALSE(sheet.Name("nothing", 9));
    EXPECT_EQ(sheet.Get("door"), sheet.Get(5));
    EXPECT_EQ(SpriteSheet::Grid(t, 0, 16).Count(), 0);
}

TEST(Texture, UnreadableImageSaysWhy) {
    std::string error;
    EXPECT_EQ(Texture::Load("/no/such/tiles.png", &error), nullptr);
    EXPECT_NE(error.find("/no/such/tiles.png"), std::string::npos);
}

class HeadlessRenderer : public ::testing::TestWithParam<bool> {};

TEST_P(HeadlessRenderer, DrawsTexturedTintedAndClippedGeometry) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error, GetParam());
    ASSERT_NE(renderer, nullptr) << error;
    // Asking for OpenGL can still yield a renderer of another kind, so the kind is checked and the
    // case skipped, not failed, on machines without it.
    if (GetParam() && renderer->kind() != Renderer::Kind::HeadlessGl)
        GTEST_SKIP() << "no OpenGL here; the software path is covered by the other case";
    // A 2x1 texture: left texel red, right texel green, sampled nearest.
    auto tex = Texture::Create(2, 1);
    Uint32* px = static_cast<Uint32*>(tex->surface()->pixels);
    px[0] = SDL_MapRGBA(tex->surface()->format, 255, 0, 0, 255);
    px[1] = SDL_MapRGBA(tex->surface()->format, 0, 255, 0, 255);
    tex->MarkDirty();

    DrawList list;
    // The two texels are stretched over 200 pixels, so red covers x 100 to 199 and green 200 to
    // 299; the samples at 150 and 250 sit in the middle of each.
    list.AddRect(tex.get(), 100, 100, 200, 100, 0, 0, 1, 1, {255, 255, 255, 255});
    // A null texture gives a plain coloured rectangle. Blended over black, the blue comes out as
    // 255 * 128 / 255 = 128, with a little room for rounding.
    list.AddRect(nullptr, 400, 100, 100, 100, 0, 0, 1, 1, {0, 0, 255, 128});  // half-transparent blue
    // The clip applies to what is added after it. It leaves x 600 to 619 of a rectangle spanning
    // 560 to 659, so 570 stays black and 610 turns white.
    SDL_Rect clip{600, 100, 20, 100};
    list.SetClip(&clip);
    list.AddRect(nullptr, 560, 100, 100, 100, 0, 0, 1, 1, {255, 255, 255, 255});

    renderer->BeginFrame({0, 0, 0, 255});
    renderer->Submit(list);
    SDL_Surface* shot = renderer->ReadPixels();
    ASSERT_NE(shot, nullptr);
    SDL_Color left = ColorAt(shot, 150, 150), right = ColorAt(shot, 250, 150);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(right.g, 255);
    EXPECT_EQ(right.r, 0);
    SDL_Color blended = ColorAt(shot, 450, 150);
    EXPECT_NEAR(blended.b, 128, 3);
    EXPECT_EQ(ColorAt(shot, 570, 150).r, 0);    // outside the clip
    EXPECT_EQ(ColorAt(shot, 610, 150).r, 255);  // inside it
    EXPECT_EQ(ColorAt(shot, 50, 50).r, 0);
    SDL_FreeSurface(shot);
}

TEST_P(HeadlessRenderer, OnlyTheChangedRectangleIsUploaded) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(&error, GetParam());
    ASSERT_NE(renderer, nullptr) << error;
    if (GetParam() && renderer->kind() != Renderer::Kind::HeadlessGl)
        GTEST_SKIP() << "no OpenGL here; the software path is covered by the other case";
    // 8 x 4 texels drawn 10 pixels each: texel (x, y) covers pixels from (10x, 10y).
    auto tex = Texture::Create(8, 4);
    SDL_Surface* s = tex->surface();
    // Changes the surface only and reports nothing, so each test step decides separately what to
    // mark dirty.
    auto paint = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{x, y, w, h};
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    // The surface returned belongs to the caller, who must free it.
    auto shoot = [&]() {
        DrawList list;
        list.AddRect(tex.get(), 0, 0, 80, 40, 0, 0, 1, 1, {255, 255, 255, 255});
        renderer->BeginFrame({0, 0, 0, 255});
        renderer->Submit(list);
        return renderer->ReadPixels();
    };
    paint(0, 0, 8, 4, 255, 0, 0);
    EXPECT_EQ(tex->PendingUpload(), (Texture::Region{0, 0, 8, 4})) << "new: all of it";
    SDL_FreeSurface(shoot());
    EXPECT_EQ(tex->PendingUpload(), Texture::Region{}) << "uploaded";

    paint(2, 1, 2, 2, 0, 255, 0);
    tex->MarkDirty(2, 1, 2, 2);
    paint(6, 0, 1, 1, 0, 0, 255);  // changed but not reported: stays as it was on the GPU
    tex->MarkDirty(5, 3, 1, 1);    // a second change: the upload covers both
    tex->MarkDirty(7, 3, 9, 9);    // clipped to the image
    // Columns 2 to 7 and rows 1 to 3: the smallest rectangle holding (2, 1, 2, 2), (5, 3, 1, 1)
    // and the last mark cut down to texel (7, 3). The blue texel at (6, 0) lies one row above it,
    // which is why it is not sent.
    EXPECT_EQ(tex->PendingUpload(), (Texture::Region{2, 1, 6, 3}));
    SDL_Surface* shot = shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(ColorAt(shot, 25, 15).g, 255) << "inside the changed rectangle";
    EXPECT_EQ(ColorAt(shot, 5, 5).r, 255) << "outside it, the old texels";
    EXPECT_EQ(ColorAt(shot, 65, 5).r, 255) << "an unreported change outside is not sent";
    SDL_FreeSurface(shot);

    tex->MarkDirty();
    shot = shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(ColorAt(shot, 65, 5).b, 255) << "the whole image once asked for";
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Backends, HeadlessRenderer, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("OpenGL") : std::string("Software");
});

TEST(HeadlessRenderer, TexturesOutliveTheirRenderer) {
    // A texture drawn by one renderer and drawn again by the next must upload afresh, not reuse a freed copy.
    auto tex = Texture::Create(1, 1);
    SDL_FillRect(tex->surface(), nullptr, SDL_MapRGBA(tex->surface()->format, 0, 200, 0, 255));
    // The renderer dies at the end of each round while the texture lives on, and nothing is marked
    // dirty in between, so the second round passes only if the new renderer uploads without being
    // told.
    for (int round = 0; round < 2; ++round) {
        std::string error;
        auto renderer = Renderer::CreateHeadless(&error, false);
        ASSERT_NE(renderer, nullptr) << error;
        DrawList list;
        list.AddRect(tex.get(), 0, 0, 10, 10, 0, 0, 1, 1, {255, 255, 255, 255});
        renderer->BeginFrame({0, 0, 0, 255});
        renderer->Submit(list);
        SDL_Surface* shot = renderer->ReadPixels();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(ColorAt(shot, 5, 5).g, 200) << "round " << round;
        SDL_FreeSurface(shot);
    }
}

}  // namespace

namespace {

TEST(Texture, LoadsPngPixelsExactly) {
    // A 3x2 picture written by SDL_image, read back as a texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    Uint32* px = static_cast<Uint32*>(s->pixels);
    // The fifth colour is half transparent with strong channels, so a load that multiplied colour
    // by alpha would show: 200 would become about 100.
    const SDL_Color colours[6] = {{255, 0, 0, 255},  {0, 255, 0, 255},    {0, 0, 255, 255},
                                  {10, 20, 30, 255}, {200, 100, 50, 128}, {0, 0, 0, 0}};
    // Index i is column i % 3 of row i / 3, so 4 is the middle of the second row. The pitch is
    // divided by 4 because px steps in whole pixels, not bytes.
    for (int i = 0; i < 6; ++i)
        px[(i / 3) * (s->pitch / 4) + i % 3] =
            SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, colours[i].a);
    TempDir temp;
    std::string path = temp.File("three_by_two.png");
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    std::string error;
    auto t = Texture::Load(path, &error);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->filter(), Texture::Filter::Nearest);
    for (int i = 0; i < 6; ++i) {
        SDL_Color c = ColorAt(t->surface(), i % 3, i / 3);
        EXPECT_EQ(c.r, colours[i].r) << i;
        EXPECT_EQ(c.g, colours[i].g) << i;
        EXPECT_EQ(c.b, colours[i].b) << i;
        EXPECT_EQ(c.a, colours[i].a) << i;
    }
}

}  // namespace
