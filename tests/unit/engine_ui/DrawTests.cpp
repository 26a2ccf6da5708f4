/*
 * Builds draw lists from small element trees and inspects the vertices and batches that come out.
 * A quad is four vertices: 0 is its top-left corner, 1 lies on its right edge and 2 is the corner
 * opposite 0. Draw positions have y running down from the top, while layout rectangles have y
 * running up, so comparing the two needs a flip by the canvas height. Elements in the first two
 * tests sit against the canvas edge to make the expected x values plain widths.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class Draw : public UiFixture {
  protected:
    // Clears the list first so that the counts in a test belong to one build. The returned
    // reference is the member itself, so the next call overwrites what an earlier one returned.
    const DrawList& Build() {
        list.Clear();
        pass.Build(world, list);
        return list;
    }
    std::shared_ptr<Sprite> Bordered(int size, int border) {
        auto sprite = std::make_shared<Sprite>(Texture::Create(size, size));
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
        return sprite;
    }
    UiPass pass;
    DrawList list;
};

TEST_F(Draw, NineSliceKeepsCornersAndStretchesTheMiddle) {
    GameObject* o = Element("Panel", nullptr, {0, 1}, {300, 100}, {0, 0}, true);
    o->GetComponent<RectTransform>()->SetPivot({0, 1});
    auto* img = o->GetComponent<Image>();
    img->sprite = Bordered(24, 8);
    img->type = Image::Type::Sliced;
    Build();
    ASSERT_EQ(list.vertices().size(), 9u * 4);
    // First quad is the top-left corner: 8 x 8 pixels, texture 0..8/24.
    const SDL_Vertex* v = list.vertices().data();
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 8);
    EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, 8);
    // The texture is 24 pixels wide with an 8 pixel border, so the corner ends a third of the way
    // across it.
    EXPECT_FLOAT_EQ(v[2].tex_coord.x, 8.0f / 24);
    // The centre quad takes the rest.
    EXPECT_FLOAT_EQ(v[4 * 4 + 2].position.x - v[4 * 4].position.x, 300 - 16);
    // Borders wider than the rectangle shrink instead of overlapping.
    o->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
    Build();
    for (const SDL_Vertex& vx : list.vertices()) EXPECT_LE(vx.position.x, 10.001f);
}

TEST_F(Draw, FilledBarShowsItsFraction) {
    GameObject* o = Element("Bar", nullptr, {0, 0}, {200, 20}, {0, 0}, true);
    o->GetComponent<RectTransform>()->SetPivot({0, 0});
    auto* img = o->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    Build();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 0);
    EXPECT_FLOAT_EQ(list.vertices()[1].position.x, 50);
    img->fillFromEnd = true;
    Build();
    // Filling from the end keeps the right edge fixed, so the quarter of 50 units starts at 200 -
    // 50.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 150);
    img->fillAmount = 0;
    Build();
    EXPECT_EQ(list.vertices().size(), 0u);
}

TEST_F(Draw, HierarchyOrderGroupAlphaAndClipping) {
    GameObject* back = Element("Back", nullptr, {0.5f, 0.5f}, {400, 400}, {0, 0}, true);
    back->GetComponent<Image>()->color = {255, 0, 0, 255};
    GameObject* group = Element("Group", back, {0.5f, 0.5f}, {100, 100}, {0, 0}, true);
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    group->GetComponent<Image>()->color = {0, 255, 0, 200};
    back->AddComponent<RectMask>();
    // The mask ends at y 840 and this element spans 1090 to 1190, so it lies wholly outside. Its
    // quad is still in the list, which is why 12 vertices are expected: the batch's clip rectangle
    // hides it, not the builder.
    GameObject* outside = Element("Outside", back, {0.5f, 0.5f}, {100, 100}, {0, 500}, true);
    outside->GetComponent<Image>()->color = {0, 0, 255, 255};
    Build();
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color.r, 255);  // the parent first, below its children
    EXPECT_EQ(list.vertices()[4].color.g, 255);
    EXPECT_EQ(list.vertices()[4].color.a, 100);  // 200 at half alpha
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_FALSE(list.batches()[0].clipped);
    EXPECT_TRUE(list.batches()[1].clipped);  // children of the mask
    EXPECT_EQ(list.batches()[1].clip.x, 160);
    // The mask's top edge is at 840 counted upwards, which is 1280 - 840 = 440 counted downwards.
    EXPECT_EQ(list.batches()[1].clip.y, 440);
    EXPECT_EQ(list.batches()[1].clip.w, 400);
    group->GetComponent<CanvasGroup>()->alpha = 0;
    Build();
    // A group with zero alpha adds no quad at all, which leaves the parent and the outside
    // element.
    EXPECT_EQ(list.vertices().size(), 8u);
}

TEST_F(Draw, TextDrawsOneQuadPerVisibleGlyphInsideItsRect) {
    GameObject* o = Element("Label", nullptr, {0.5f, 0.5f}, {400, 100});
    auto* text = o->AddComponent<Text>();
    text->SetText("冒険 go");
    text->SetFontSize(30);
    text->SetAlignment(TextAnchor::MiddleCenter);
    Build();
    ASSERT_EQ(list.vertices().size(), 4u * 4);  // the space has no picture
    Rect r = R(o);
    for (const SDL_Vertex& v : list.vertices()) {
        EXPECT_GE(v.position.x, r.x);
        EXPECT_LE(v.position.x, r.xMax());
        EXPECT_GE(v.position.y, Screen::CANVAS_HEIGHT - r.yMax());
        EXPECT_LE(v.position.y, Screen::CANVAS_HEIGHT - r.y);
    }
    EXPECT_EQ(text->lineCount(), 1);
    text->SetText("");
    Build();
    EXPECT_EQ(list.vertices().size(), 0u);
}

}  // namespace
