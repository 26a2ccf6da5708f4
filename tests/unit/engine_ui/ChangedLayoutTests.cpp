// The UI pass lays out only what changed. Each kind of change must still show on the very next frame
// exactly as laying out everything again shows it (rectangles, pointer targets and drawing), an idle
// frame must lay out nothing, and a change far from the rest must not lay out the rest.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPass.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A panel holding a column of three rows (a layout group), a label, a free element and a corner box
// that things can be moved into; beside it a safe-area container with a bar.
struct Scene {
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* column = nullptr;
    VerticalLayoutGroup* columnGroup = nullptr;
    GameObject* rowA = nullptr;
    GameObject* rowB = nullptr;
    GameObject* rowC = nullptr;
    GameObject* label = nullptr;
    Text* labelText = nullptr;
    GameObject* side = nullptr;
    GameObject* corner = nullptr;
    GameObject* safe = nullptr;
    GameObject* bar = nullptr;
    // Every object that Capture and VisibleCount look at. Both dereference each entry, so a change
    // that destroys an object must also remove it from here.
    std::vector<GameObject*> all;
};

// Callers use the result unchecked, so the object must already have its RectTransform.
RectTransform* RT(GameObject* o) {
    return o->Slot<RectTransform>(ComponentRole::RectTransform);
}

// Stands for a full layout: the test expects exactly this many rectangles when everything is laid
// out again, so each object with a rectangle has to be listed in the scene. The scene starts with
// 11.
int VisibleCount(const Scene& s) {
    int n = 0;
    for (GameObject* o : s.all) n += o->activeInHierarchy() ? 1 : 0;
    return n;
}

// Creates an object, registers it in the scene and gives it an Image, so that it shows up in the
// drawing and among the pointer targets as well as in the rectangles. A null parent makes it a
// root.
GameObject* Element(World& world, Scene& s, const std::string& name, GameObject* parent, Vector2 anchor,
                    Vector2 size, Vector2 pos = {0, 0}) {
    GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
    o->AddComponent<Image>();
    s.all.push_back(o);
    return o;
}

// Creation order is sibling order, and the column stacks its rows in that order. With rows 40 high
// and a spacing of 10, each row starts 50 below the one before; the cases further down rely on
// these sizes.
Scene Build(World& world) {
    Scene s;
    s.canvas = world.CreateObject("Canvas");
    s.canvas->AddComponent<RectTransform>();
    s.canvas->AddComponent<Canvas>();
    s.all.push_back(s.canvas);
    s.panel = Element(world, s, "Panel", s.canvas, {0.5f, 0.5f}, {500, 700}, {0, 100});
    s.column = Element(world, s, "Column", s.panel, {0.5f, 1}, {300, 400}, {0, -220});
    s.columnGroup = s.column->AddComponent<VerticalLayoutGroup>();
    s.columnGroup->SetSpacing(10);
    s.columnGroup->SetPadding({5, 5, 5, 5});
    s.rowA = Element(world, s, "RowA", s.column, {0, 0}, {200, 40});
    s.rowB = Element(world, s, "RowB", s.column, {0, 0}, {200, 40});
    s.rowC = Element(world, s, "RowC", s.column, {0, 0}, {200, 40});
    s.label = Element(world, s, "Label", s.panel, {0.5f, 0}, {400, 80}, {0, 60});
    s.labelText = s.label->AddComponent<Text>();
    s.labelText->SetFontSize(30);
    s.labelText->SetText("abc");
    s.side = Element(world, s, "Side", s.panel, {0, 1}, {60, 60}, {40, -40});
    RT(s.side)->SetPivot({0, 1});
    s.corner = Element(world, s, "Corner", s.canvas, {1, 0}, {150, 150}, {-80, 80});
    s.safe = world.CreateObject("Safe", &s.canvas->transform());
    s.safe->AddComponent<RectTransform>();
    s.safe->AddComponent<SafeArea>();
    s.all.push_back(s.safe);
    s.bar = Element(world, s, "Bar", s.safe, {0.5f, 1}, {720, 50}, {0, -25});
    return s;
}

// What a frame shows: every element's rectangle on the canvas, the pointer targets and the drawing.
struct Shown {
    // Keyed by object name, so names in a scene must be unique or one rectangle would overwrite
    // another.
    std::map<std::string, Rect> rects;
    std::vector<Rect> hits;
    std::vector<SDL_Vertex> vertices;
};

// Copies everything by value, so a snapshot stays as it was while later frames change the scene.
// Inactive objects are left out, which makes a wrongly hidden or shown element appear as a
// difference in count.
Shown Capture(const Scene& s, const UiPass& pass, const DrawList& list) {
    Shown shown;
    for (GameObject* o : s.all)
        if (o->activeInHierarchy()) shown.rects[o->name()] = RT(o)->worldRect();
    for (const UiPass::Hit& h : pass.hits()) shown.hits.push_back(h.rect);
    shown.vertices = list.vertices();
    return shown;
}

// The sizes are asserted before any indexing. Pointer targets and vertices are compared position
// by position, so their order has to match too; vertices are compared by where they lie.
void ExpectSame(const Shown& got, const Shown& want) {
    ASSERT_EQ(got.rects.size(), want.rects.size());
    for (const auto& [name, r] : want.rects) {
        SCOPED_TRACE(name);
        const Rect& g = got.rects.at(name);
        EXPECT_FLOAT_EQ(g.x, r.x);
        EXPECT_FLOAT_EQ(g.y, r.y);
        EXPECT_FLOAT_EQ(g.width, r.width);
        EXPECT_FLOAT_EQ(g.height, r.height);
    }
    ASSERT_EQ(got.hits.size(), want.hits.size());
    for (size_t i = 0; i < want.hits.size(); ++i) EXPECT_EQ(got.hits[i], want.hits[i]) << "hit " << i;
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (size_t i = 0; i < want.vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(got.vertices[i].position.x, want.vertices[i].position.x) << "vertex " << i;
        EXPECT_FLOAT_EQ(got.vertices[i].position.y, want.vertices[i].position.y) << "vertex " << i;
    }
}

struct Case {
    // Also becomes the gtest name of the case, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::function<void(Scene&)> change;
    const char* moved;  // an element whose rectangle the change must move (null: none does)
    int maxRects;       // at most this many rectangles laid out for it (-1: all of them)
    bool textLaidOut;   // the label must be laid out again
};

// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ChangedLayout : public ::testing::TestWithParam<Case> {
  protected:
    // Window size and safe area are static, and some cases change them. Without the reset the next
    // test would start on a different screen.
    void TearDown() override {
        Screen::SetWindowSize(Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT);
        Screen::SetSafeArea({});
    }
    // The list is cleared between stepping and building so that a capture holds the vertices of
    // this frame alone.
    static void Frame(World& world, UiPass& pass, DrawList& list) {
        world.Step(1);
        list.Clear();
        pass.Build(world, list);
    }
};

// Runs five frames: a first full layout, an idle one, the one after the change, another idle one,
// and a forced full layout. The third must do little work yet show the same as the fifth.
TEST_P(ChangedLayout, TheNextFrameShowsTheChangeAsAFullLayoutWouldAndAnIdleFrameLaysOutNothing) {
    const Case& c = GetParam();
    World world;
    Scene s = Build(world);
    UiPass pass;
    DrawList list;
    Frame(world, pass, list);
    EXPECT_GT(pass.laidOut().rects, 0) << "the first frame lays everything out";
    Frame(world, pass, list);
    EXPECT_EQ(pass.laidOut().total(), 0) << "an idle frame lays out nothing";
    const Shown before = Capture(s, pass, list);
    const bool hasFont = Font::Default() != nullptr;
    // The cases with a limit of 0 only lay out text again. Without a font they would do no work at
    // all, and the check that the change is laid out would fail.
    if (!hasFont && c.maxRects == 0) GTEST_SKIP() << "no font on this machine";

    c.change(s);
    Frame(world, pass, list);
    const UiPass::LayoutWork work = pass.laidOut();
    const Shown after = Capture(s, pass, list);
    if (c.moved) {
        EXPECT_NE(after.rects.at(c.moved), before.rects.at(c.moved)) << c.moved << " moves";
    }
    EXPECT_GT(work.total(), 0) << "the change is laid out";
    if (c.maxRects < 0) {
        // Counted after the change, so objects it hid or removed are not expected.
        EXPECT_EQ(work.rects, VisibleCount(s)) << "every rectangle is laid out again";
    } else {
        EXPECT_LE(work.rects, c.maxRects) << "what the change does not reach stays as it was";
    }
    if (hasFont) {
        // The label is the only Text in the scene, so the count is either one or none.
        EXPECT_EQ(work.texts, c.textLaidOut ? 1 : 0);
    }

    Frame(world, pass, list);
    EXPECT_EQ(pass.laidOut().total(), 0) << "once shown, the change costs nothing more";

    // Everything laid out again from scratch (a new screen size) shows the same, so nothing stale
    // was left behind.
    Screen::SetWindowSize(Screen::windowWidth() + 1, Screen::windowHeight());
    // Returning to the width the case left behind makes the result comparable with the earlier
    // capture, also for the case that sets its own size. The pass still has to lay out everything,
    // although the size ends up the same.
    Screen::SetWindowSize(Screen::windowWidth() - 1, Screen::windowHeight());
    Frame(world, pass, list);
    EXPECT_EQ(pass.laidOut().rects, VisibleCount(s));
    ExpectSame(after, Capture(s, pass, list));
}

// Each entry changes one input. Its limit counts the rectangles the change can reach: the element
// itself, what hangs below it, and the siblings that a group pushes along.
const Case CASES[] = {
    {"Anchor",
     [](Scene& s) {
         // Side hangs from the left edge of a panel 500 wide, so anchoring it to the right edge
         // moves it by 500. It has no children, hence a limit of one.
         RT(s.side)->SetAnchors({1, 1}, {1, 1});
     },
     "Side", 1, false},
    {"Pivot",
     [](Scene& s) {
         RT(s.corner)->SetPivot({1, 0});
     },
     "Corner", 1, false},
    {"AnchoredPosition",
     [](Scene& s) {
         // The panel drops by 150 and takes its whole branch along: panel, column, three rows,
         // label and side make 7. The label only moves, so its text isn't laid out again.
         RT(s.panel)->SetAnchoredPosition({0, -50});
     },
     "RowB", 7, false},
    {"Size",
     [](Scene& s) {
         // RowB grows from 40 to 90 high, which pushes RowC down by 50. RowA comes first in the
         // column and stays put, so two rectangles are enough.
         RT(s.rowB)->SetSizeDelta({240, 90});
     },
     "RowC", 2, false},
    {"LabelSize",
     [](Scene& s) {
         // The text is laid out inside the label's box, so a new box size needs a new text layout
         // even though the string is the same.
         RT(s.label)->SetSizeDelta({200, 160});
     },
     "Label", 1, true},
    {"Offset",
     [](Scene& s) {
         // A local offset shifts the row away from the place its group gave it, without making the
         // group move the other rows.
         s.rowA->transform().localPosition = {12, -3, 0};
     },
     "RowA", 1, false},
    {"Scale",
     [](Scene& s) {
         // Scaling reaches the column and its three rows, which makes 4.
         s.column->transform().localScale = {1.5f, 0.5f, 1};
     },
     "RowC", 4, false},
    {"Text", [](Scene& s) { s.labelText->SetText("abc def ghi"); }, nullptr, 0, true},
    {"FontSize", [](Scene& s) { s.labelText->SetFontSize(44); }, nullptr, 0, true},
    {"GroupSpacing", [](Scene& s) { s.columnGroup->SetSpacing(30); }, "RowC", 2, false},
    {"GroupPadding",
     [](Scene& s) {
         // New padding moves all three rows inside the column, but the column's own rectangle
         // stays.
         s.columnGroup->SetPadding({40, 0, 20, 0});
     },
     "RowA", 3, false},
    {"ActiveChild", [](Scene& s) { s.rowA->SetActive(false); }, "RowB", 2, false},
    {"ChildShownAgain",
     [](Scene& s) {
         s.rowB->SetActive(false);
         // Resized while hidden, and shown again before any frame runs. The next frame finds the
         // row as active as before, so its new height is all that tells of the change; it must
         // still push RowC down by 60.
         RT(s.rowB)->SetSizeDelta({100, 100});
         s.rowB->SetActive(true);
     },
     "RowC", 2, false},
    {"ReParent", [](Scene& s) { s.side->transform().SetParent(&s.column->transform()); }, "Side", 1, false},
    {"ReParentOut", [](Scene& s) { s.rowB->transform().SetParent(&s.corner->transform()); }, "RowB", 2,
     false},
    {"SiblingOrder", [](Scene& s) { s.rowC->transform().SetSiblingIndex(0); }, "RowA", 3, false},
    {"DestroyedChild",
     [](Scene& s) {
         GameObject::Destroy(s.rowA);
         // The pointer would dangle in the list that the later capture walks.
         std::erase(s.all, s.rowA);
     },
     "RowB", 2, false},
    {"ScreenSize", [](Scene&) { Screen::SetWindowSize(1080, 2400); }, nullptr, -1, true},
    {"SafeArea",
     [](Scene&) {
         // The safe area belongs to the screen and not to an object, so all rectangles are laid
         // out again, even though only Bar is required to move.
         Screen::SetSafeArea({0, 60, 0, 30});
     },
     "Bar", -1, true},
};

INSTANTIATE_TEST_SUITE_P(EachInput, ChangedLayout, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A group that fits its content and sits inside another group settles within two frames and then
// stays idle, while a row grown later moves the rows below it in both groups.
TEST(ChangedLayoutNested, AFittingGroupInsideAGroupSettlesAndFollowsItsChildren) {
    World world;
    Scene s = Build(world);
    // Added after the rows, so it becomes the last child of the column and lies under RowC. Its
    // starting height of 10 is replaced once it fits its content.
    GameObject* grid = Element(world, s, "Grid", s.column, {0, 0}, {200, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({60, 30});
    g->SetColumns(3);
    g->SetFitToContent(true);
    std::vector<GameObject*> cells;
    // Four cells in three columns need two rows, and two rows of 30 give the height of 60 expected
    // below.
    for (int i = 0; i < 4; ++i)
        cells.push_back(Element(world, s, "Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    UiPass pass;
    DrawList list;
    // The grid's fitted height is itself an input to the column around it, so the frames that
    // settle both run before the idle check.
    for (int i = 0; i < 3; ++i) {
        world.Step(1);
        pass.Build(world, list);
    }
    world.Step(1);
    pass.Build(world, list);
    EXPECT_EQ(pass.laidOut().total(), 0);
    EXPECT_FLOAT_EQ(RT(grid)->rect().height, 60) << "two rows of cells";
    // World rectangles grow upwards: y is the lower edge and yMax the upper one. The gap between
    // RowC and the grid under it is therefore the column's spacing.
    EXPECT_FLOAT_EQ(RT(s.rowC)->worldRect().y - RT(grid)->worldRect().yMax(), 10);

    // Three more cells make a third row: the grid grows, and its new cells start the row at its left.
    for (int i = 4; i < 7; ++i)
        cells.push_back(Element(world, s, "Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    for (int i = 0; i < 2; ++i) {
        world.Step(1);
        pass.Build(world, list);
    }
    EXPECT_FLOAT_EQ(RT(grid)->rect().height, 90);
    EXPECT_FLOAT_EQ(RT(s.rowC)->worldRect().y - RT(grid)->worldRect().yMax(), 10);
    // Seven cells fill rows of 3, 3 and 1, so index 6 is alone in the third row, at the grid's
    // left edge.
    EXPECT_FLOAT_EQ(RT(cells[6])->worldRect().x, RT(grid)->worldRect().x) << "first cell of the third row";
    world.Step(1);
    pass.Build(world, list);
    EXPECT_EQ(pass.laidOut().total(), 0);
}

// Whoever lays out (the frame's pass, a press's, a test's own) sees what another pass laid out.
TEST(ChangedLayoutNested, APassOfItsOwnSeesWhatTheFramesPassLaidOut) {
    World world;
    Scene s = Build(world);
    UiPass frame;
    DrawList list;
    world.Step(1);
    frame.Build(world, list);
    RT(s.rowA)->SetSizeDelta({200, 100});
    UiPass press;
    // Lays out without drawing. The frame's pass, which built the scene before, is not told about
    // it.
    press.Layout(world);
    EXPECT_EQ(press.laidOut().groups, 1);
    EXPECT_FLOAT_EQ(RT(s.rowA)->worldRect().height, 100);
    // Taken after the press's layout, so this is already the place below the grown RowA.
    const Rect rowB = RT(s.rowB)->worldRect();
    world.Step(1);
    frame.Build(world, list);
    EXPECT_EQ(frame.laidOut().total(), 0) << "already laid out by the other pass";
    EXPECT_EQ(RT(s.rowB)->worldRect(), rowB);
    bool found = false;
    // Laying out nothing must not mean keeping old targets: object and rectangle have to match
    // together, or the frame would still offer RowB where it used to be.
    for (const UiPass::Hit& h : frame.hits()) found = found || (h.object == s.rowB && h.rect == rowB);
    EXPECT_TRUE(found) << "the frame's pointer targets carry the new place";
}

// A press finds its target where the change put it, even before a frame has drawn the change.
class ChangedLayoutPress : public engine::testing::UiFixture {};

TEST_F(ChangedLayoutPress, APressHitsWhatTheChangeMovedThere) {
    // Three buttons of 100 fill the column's 300 exactly. Around the centre at 640 their middles
    // lie at 740, 640 and 540, so the points tapped below fall in the middle of the first and the
    // last one.
    GameObject* column = Element("Column", nullptr, {0.5f, 0.5f}, {300, 300});
    column->AddComponent<VerticalLayoutGroup>()->SetSpacing(0);
    std::vector<GameObject*> buttons;
    int clicked = -1;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(Element("Button" + std::to_string(i), column, {0, 0}, {300, 100}, {0, 0}, true));
        // The index is captured by value because each button needs its own; the result is shared
        // by reference.
        buttons.back()->AddComponent<Button>()->AddListener([&clicked, i] { clicked = i; });
    }
    UiPass frame;
    DrawList list;
    frame.Build(world, list);
    const Vector2 top{360, 640 + 100}, bottom{360, 640 - 100};
    Tap(top);
    EXPECT_EQ(clicked, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        int expected;
    };
    // The steps build on each other, so their order matters. After the first, the buttons stand as
    // 2, 0, 1; hiding button 2 then brings button 0 back to the top.
    const Step steps[] = {
        {"the last button moved to the front", [&] { buttons[2]->transform().SetSiblingIndex(0); }, top, 2},
        {"the front button hidden", [&] { buttons[2]->SetActive(false); }, top, 0},
        {"a button grown",
         [&] {
             // Button 0 now reaches from 790 down to 590, which pushes button 1 to between 590 and
             // 490. The tap at 540 hits it, where there was no button before.
             RT(buttons[0])->SetSizeDelta({300, 200});
         },
         bottom, 1},
        {"the column moved up",
         [&] {
             // Button 0 moves up to between 790 and 990, so the tap at 940 lands in it.
             RT(column)->SetAnchoredPosition({0, 200});
         },
         {360, 640 + 100 + 200},
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Without the reset, a tap that hits nothing could pass on the value of an earlier one.
        clicked = -1;
        // Comes before the frame is built, so the press has to bring the layout up to date by
        // itself.
        Tap(step.at);
        EXPECT_EQ(clicked, step.expected);
        frame.Build(world, list);
        EXPECT_EQ(frame.laidOut().total(), 0) << "the press already laid it out";
    }
}

}  // namespace
