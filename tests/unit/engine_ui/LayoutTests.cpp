/*
 * Checks the rectangles that layout gives to elements, from plain anchors up to groups that
 * arrange their children. Tests change properties, call Layout, then read the result; a later
 * change needs another Layout before its rectangles are valid. Rectangles are x, y, width and
 * height from the bottom-left corner, with y up, so children stacked from the top get smaller y
 * values. Many expected values are written as sums of padding, sizes and spacing to show where
 * they come from.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// Where the two anchors are equal, size is the element's own size. Where they differ, size is
// added to the span between them, so -20 means 20 units narrower than that span.
struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // on the 720 x 1280 canvas, y up
};

class Anchors : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, RectFollowsAnchorsPivotSizeAndPosition) {
    const AnchorCase& c = GetParam();
    GameObject* o = world.CreateObject("E", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.size);
    Layout();
    EXPECT_EQ(rt->worldRect(), c.expected)
        << c.what << ": got " << rt->worldRect().x << "," << rt->worldRect().y << " " << rt->worldRect().width
        << "x" << rt->worldRect().height;
}

// For the bottom right case the anchor is at 720, 0; adding -60, 40 puts the pivot at 660, 40, and
// taking off half of 100 x 50 gives 610, 15. For the stretched middle half the anchors span 180 to
// 540, so the width is 360 - 20 = 340, centred from 190.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        AnchorCase{"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1210, 100, 50}},
        AnchorCase{"bottom right, pivot centre",
                   {1, 0},
                   {1, 0},
                   {0.5f, 0.5f},
                   {-60, 40},
                   {100, 50},
                   {610, 15, 100, 50}},
        AnchorCase{"stretched middle half",
                   {0.25f, 0},
                   {0.75f, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, 0},
                   {190, 0, 340, 1280}},
        AnchorCase{
            "stretched, pivot off centre", {0, 0}, {1, 0}, {0, 0}, {5, 10}, {-10, 80}, {5, 10, 710, 80}}));

TEST_F(UiFixture, StretchKeepsMargins) {
    GameObject* o = Element("Panel", nullptr, {0, 0}, {0, 0});
    // The margins are left, bottom, right and top, which leaves 720 - 10 - 30 = 680 by 1280 - 20 -
    // 40 = 1220.
    o->GetComponent<RectTransform>()->Stretch(10, 20, 30, 40);
    GameObject* child = Element("Child", o, {1, 1}, {50, 50});
    child->GetComponent<RectTransform>()->SetPivot({1, 1});
    Layout();
    EXPECT_EQ(R(o), (Rect{10, 20, 680, 1220}));
    EXPECT_EQ(R(child), (Rect{640, 1190, 50, 50}));  // hangs from the panel's top right corner
}

TEST_F(UiFixture, ScaleAppliesAboutThePivotToTheWholeSubtree) {
    GameObject* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {200, 100});
    GameObject* corner = Element("Corner", panel, {0, 0}, {20, 20});
    corner->GetComponent<RectTransform>()->SetPivot({0, 0});
    panel->transform().localScale = {2, 2, 1};
    Layout();
    // Unscaled, the panel starts at 260, 590. Doubling about its centre at 360, 640 moves that
    // corner to 160, 540, and the child in the corner moves and grows with it.
    EXPECT_EQ(R(panel), (Rect{160, 540, 400, 200}));
    EXPECT_EQ(R(corner), (Rect{160, 540, 40, 40}));
    // localPosition is an offset on top of the layout (what animations move).
    panel->transform().localScale = {1, 1, 1};
    panel->transform().localPosition = {0, 30, 0};
    Layout();
    EXPECT_EQ(R(panel), (Rect{260, 620, 200, 100}));
    EXPECT_EQ(R(corner), (Rect{260, 620, 20, 20}));
}

TEST_F(UiFixture, HorizontalGroupPlacesChildrenLeftToRight) {
    GameObject* row = Element("Row", nullptr, {0.5f, 0.5f}, {400, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    // The order is left, right, top, bottom: the 5 shifts the row sideways and the 8 lowers its
    // top edge.
    h->SetPadding({5, 0, 8, 0});
    GameObject* a = Element("A", row, {0.5f, 0.5f}, {100, 40});
    GameObject* hidden = Element("Hidden", row, {0.5f, 0.5f}, {100, 40});
    hidden->SetActive(false);
    GameObject* b = Element("B", row, {0.5f, 0.5f}, {50, 60});
    Layout();
    Rect r = R(row);
    EXPECT_EQ(R(a), (Rect{r.x + 5, r.yMax() - 8 - 40, 100, 40}));
    // B starts after the left padding, A's width and one gap: 5 + 100 + 10 = 115. The hidden child
    // adds neither width nor a gap.
    EXPECT_EQ(R(b), (Rect{r.x + 115, r.yMax() - 8 - 60, 50, 60}));  // the inactive child takes no room

    h->SetChildAlignment(TextAnchor::MiddleCenter);
    Layout();
    float used = 100 + 10 + 50;
    // Padding comes off before centring: 395 units are free inside it, the children use 160, and
    // half of the remaining 235 goes to the left of A.
    EXPECT_FLOAT_EQ(R(a).x, r.x + 5 + (400 - 5 - used) / 2);
    EXPECT_FLOAT_EQ(R(b).center().y, r.y + (100 - 8) / 2.0f);

    h->SetControlChildWidth(true);
    h->SetControlChildHeight(true);
    Layout();
    // With the width controlled, the two visible children share what padding and the gap leave,
    // 192.5 each, whatever sizes they asked for.
    EXPECT_FLOAT_EQ(R(a).width, (400 - 5 - 10) / 2.0f);
    EXPECT_FLOAT_EQ(R(b).height, 100 - 8);
}

TEST_F(UiFixture, VerticalGroupStacksFromTheTopAndCanFitItsContent) {
    GameObject* list = Element("List", nullptr, {0.5f, 1}, {300, 10});
    list->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(4);
    v->SetPadding({0, 0, 6, 6});
    v->SetFitToContent(true);
    v->SetControlChildWidth(true);
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Element("Item" + std::to_string(i), list, {0, 0}, {10, 50}));
    Layout();
    // The height of 10 given at creation is replaced by padding, three items and two gaps, 170 in
    // total.
    EXPECT_FLOAT_EQ(R(list).height, 6 + 50 * 3 + 4 * 2 + 6);
    EXPECT_FLOAT_EQ(R(list).yMax(), 1280);  // pivot at the top: it grows downwards
    for (int i = 0; i < 3; ++i) {
        // Each item starts 54 below the one before, its height of 50 plus the gap of 4, so the
        // tops are at 1274, 1220 and 1166.
        EXPECT_FLOAT_EQ(R(items[i]).yMax(), 1280 - 6 - i * 54.0f) << i;
        EXPECT_FLOAT_EQ(R(items[i]).width, 300) << i;
    }
}

TEST_F(UiFixture, GridFillsRowsOfCells) {
    GameObject* grid = Element("Grid", nullptr, {0.5f, 0.5f}, {330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 120});
    g->SetCellSpacing({10, 20});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Element("Cell" + std::to_string(i), grid, {0.5f, 0.5f}, {1, 1}));
    Layout();
    Rect r = R(grid);
    // Three cells with two gaps need 320 and fit into 330; a fourth would need 430.
    EXPECT_EQ(g->ColumnsFor(330), 3);
    EXPECT_EQ(R(cells[0]), (Rect{r.x, r.yMax() - 120, 100, 120}));
    EXPECT_EQ(R(cells[2]), (Rect{r.x + 220, r.yMax() - 120, 100, 120}));
    // The second row's lower edge is two cell heights and one gap below the top: 120 + 20 + 120 =
    // 260.
    EXPECT_EQ(R(cells[3]), (Rect{r.x, r.yMax() - 260, 100, 120}));  // second row
    g->SetColumns(2);
    Layout();
    EXPECT_EQ(R(cells[2]), (Rect{r.x, r.yMax() - 260, 100, 120}));
}

TEST_F(UiFixture, SafeAreaInsetsTheContainer) {
    // The insets are left, top, right and bottom, so 88 comes off the top and 34 off the bottom.
    Screen::SetSafeArea({0, 88, 0, 34});
    GameObject* safe = world.CreateObject("Safe", &canvas->transform());
    safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeArea>();
    GameObject* topBar = Element("TopBar", safe, {0.5f, 1}, {720, 100});
    topBar->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    Layout();
    // The inset is shared by the whole process, so it is cleared for the tests that follow. The
    // rectangles were already worked out by Layout and keep the inset values.
    Screen::SetSafeArea({});
    EXPECT_EQ(R(safe), (Rect{0, 34, 720, 1280 - 88 - 34}));
    EXPECT_FLOAT_EQ(R(topBar).yMax(), 1280 - 88);
}

}  // namespace
