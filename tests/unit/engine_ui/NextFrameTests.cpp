// What changes between two frames shows in the second: the UI pass keeps nothing from the last frame
// that a moved, re-texted, hidden, shown, re-parented or re-grouped element would contradict.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class NextFrame : public UiFixture {
  protected:
    const DrawList& Frame() {
        world.Step(1);
        list.Clear();
        pass.Build(world, list);
        return list;
    }
    // Left edge of the first quad drawn, in pixels.
    float FirstX() { return list.vertices().empty() ? -1 : list.vertices()[0].position.x; }
    UiPass pass;  // one pass over many frames, as the game's frame builder keeps it
    DrawList list;
};

TEST_F(NextFrame, MovedScaledAndReanchoredElementsAreDrawnWhereTheyAreNow) {
    GameObject* o = Element("Box", nullptr, {0, 0.5f}, {100, 50}, {0, 0}, true);
    o->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    Frame();
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(FirstX(), 0);
    o->transform().localPosition = {30, 0, 0};  // what animations move
    Frame();
    EXPECT_FLOAT_EQ(FirstX(), 30);
    o->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    Frame();
    EXPECT_FLOAT_EQ(FirstX(), 80);
    o->transform().localScale = {2, 2, 1};
    Frame();
    EXPECT_FLOAT_EQ(list.vertices()[1].position.x - list.vertices()[0].position.x, 200);
    EXPECT_FLOAT_EQ(R(o).width, 200) << "the pointer target follows too";
}

TEST_F(NextFrame, HiddenShownAndFadedElementsFollowTheirFlags) {
    GameObject* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {200, 200}, {0, 0}, true);
    GameObject* child = Element("Child", panel, {0.5f, 0.5f}, {50, 50}, {0, 0}, true);
    EXPECT_EQ(Frame().vertices().size(), 8u);
    panel->SetActive(false);
    EXPECT_EQ(Frame().vertices().size(), 0u);
    EXPECT_TRUE(pass.hits().empty()) << "a hidden element catches nothing";
    panel->SetActive(true);
    child->SetActive(false);
    EXPECT_EQ(Frame().vertices().size(), 4u);
    child->SetActive(true);
    child->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Frame().vertices().size(), 4u);
    child->GetComponent<Image>()->SetEnabled(true);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0;
    EXPECT_EQ(Frame().vertices().size(), 0u);
    group->alpha = 1;
    EXPECT_EQ(Frame().vertices().size(), 8u);
    // Moved to another parent: laid out inside the new one.
    GameObject* corner = Element("Corner", nullptr, {0, 0}, {100, 100});
    corner->GetComponent<RectTransform>()->SetPivot({0, 0});
    child->transform().SetParent(&corner->transform());
    Frame();
    EXPECT_FLOAT_EQ(R(child).center().x, 50);
    EXPECT_FLOAT_EQ(R(child).center().y, 50);
}

TEST_F(NextFrame, ChangedTextIsLaidOutAgain) {
    GameObject* o = Element("Label", nullptr, {0.5f, 0.5f}, {600, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("ab");
    if (Frame().vertices().empty()) GTEST_SKIP() << "no font on this machine";
    EXPECT_EQ(list.vertices().size(), 2u * 4);
    text->SetText("abcd");
    EXPECT_EQ(Frame().vertices().size(), 4u * 4);
    const float narrow = list.vertices()[1].position.x - list.vertices()[0].position.x;
    text->SetFontSize(60);
    Frame();
    EXPECT_GT(list.vertices()[1].position.x - list.vertices()[0].position.x, narrow);
    o->GetComponent<RectTransform>()->SetSizeDelta({40, 400});  // too narrow for one line now
    Frame();
    EXPECT_GT(text->lineCount(), 1);
}

TEST_F(NextFrame, NestedGroupsArrangeTheirOwnChildrenEachFrame) {
    GameObject* column = Element("Column", nullptr, {0.5f, 0.5f}, {400, 600});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    GameObject* row = Element("Row", column, {0, 0}, {400, 100});
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(5);
    GameObject* a = Element("A", row, {0, 0}, {50, 50});
    GameObject* b = Element("B", row, {0, 0}, {70, 50});
    GameObject* below = Element("Below", column, {0, 0}, {400, 40});
    Frame();
    EXPECT_FLOAT_EQ(R(b).x - R(a).x, 55);
    EXPECT_FLOAT_EQ(R(row).y - R(below).yMax(), 10);
    // A child turned off leaves the row; its sibling moves up to the front the next frame.
    a->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(R(b).x, R(row).x);
    // A new row between the two is arranged with the rest.
    GameObject* inserted = Element("Inserted", column, {0, 0}, {400, 30});
    inserted->transform().SetSiblingIndex(1);
    Frame();
    EXPECT_FLOAT_EQ(R(row).y - R(inserted).yMax(), 10);
    EXPECT_FLOAT_EQ(R(inserted).y - R(below).yMax(), 10);
}

}  // namespace
