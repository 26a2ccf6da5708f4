/*
 * Drives a small live scene through TestDriver and checks that taps, long presses and typing reach
 * the scene's listeners and fields. The Menu fixture builds the scene in a World; its callbacks
 * only bump counters or rewrite the label, so a test acts through the driver and then looks at
 * counters, texts or focus. gtest constructs a new fixture for each test, so counters start at
 * zero and no focus or hidden object carries over.
 */
#include <gtest/gtest.h>

#include "engine/app/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

using namespace engine;

namespace {

// A tiny menu scene: a counter button, a card that answers long presses, a name field, a picture.
class Menu : public ::testing::Test {
  protected:
    Menu() : events(world), driver(world, events) {
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* panel = Make("Panel", canvas, {0.5f, 0.5f}, {600, 600});
        GameObject* ok = Make("OK", panel, {0.5f, 1}, {200, 80});
        ok->AddComponent<Image>();
        // label is still null when this listener is added. The lambda captures this and reads the
        // member only when a tap arrives, after the constructor has set it.
        ok->AddComponent<Button>()->AddListener([this] {
            ++taps;
            label->SetText("Taps: " + std::to_string(taps));
        });
        GameObject* labelObj = Make("Label", panel, {0.5f, 0.5f}, {400, 60});
        label = labelObj->AddComponent<Text>();
        label->SetText("Taps: 0");
        GameObject* card = Make("Card", panel, {0, 0}, {120, 160}, {100, 100});
        card->AddComponent<Image>();
        auto* l = card->AddComponent<PointerListener>();
        l->onLongPress = [this] { ++longPresses; };
        l->onClick = [this] { ++cardTaps; };
        GameObject* fieldObj = Make("Name", panel, {1, 0}, {200, 60}, {-120, 60});
        fieldObj->AddComponent<Image>();
        field = fieldObj->AddComponent<InputField>();
        // This limit is what cuts the ten characters of "Hikari-san" down to "Hikar" in the typing
        // test.
        field->characterLimit = 5;

        world.CreateObject("Camera")->AddComponent<Camera>()->SetAsMain();
        GameObject* picture = world.CreateObject("Monster");
        picture->transform().localPosition = {0, 2.5f, 6};
        picture->AddComponent<BillboardRenderer>();
        picture->AddComponent<TouchArea>()->onClick = [this] { ++monsterTaps; };
        world.Step(1);
    }
    GameObject* Make(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                     Vector2 pos = {0, -50}) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
        return o;
    }
    // Declaration order matters: world and events must be constructed before driver, which is
    // given both, and driver is destroyed first.
    World world;
    EventSystem events;
    TestDriver driver;
    Text* label = nullptr;
    InputField* field = nullptr;
    int taps = 0, longPresses = 0, cardTaps = 0, monsterTaps = 0;
};

TEST_F(Menu, TapsFindObjectsByPathOrName) {
    EXPECT_TRUE(driver.Tap("Canvas/Panel/OK"));
    EXPECT_TRUE(driver.Tap("OK"));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(driver.ReadText("Canvas/Panel/Label"), "Taps: 2");
    EXPECT_EQ(driver.Find("Panel/OK"), nullptr);  // paths start at a root
    EXPECT_TRUE(driver.Tap("Monster"));
    EXPECT_EQ(monsterTaps, 1);
}

TEST_F(Menu, MissingOrHiddenObjectsFailWithAReason) {
    EXPECT_FALSE(driver.Tap("Canvas/Panel/Nothing"));
    EXPECT_NE(driver.lastError().find("Canvas/Panel/Nothing"), std::string::npos);
    // The object still exists but is inactive, so this covers the hidden case, not the missing
    // one.
    world.Find("Canvas/Panel/OK")->SetActive(false);
    EXPECT_FALSE(driver.Tap("Canvas/Panel/OK"));
    EXPECT_EQ(taps, 0);
    // Label shows text but has no InputField to type into, and Panel has no Text, so reading it
    // gives nullopt and not an empty string.
    EXPECT_FALSE(driver.Type("Canvas/Panel/Label", "x"));
    EXPECT_EQ(driver.ReadText("Canvas/Panel"), std::nullopt);
}

TEST_F(Menu, LongPressIsNotATap) {
    EXPECT_TRUE(driver.LongPress("Card"));
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(cardTaps, 0);
    EXPECT_TRUE(driver.LongPress("Card", 0.2));  // released too soon: an ordinary tap
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(Menu, TypingGoesThroughTheFocusedField) {
    EXPECT_TRUE(driver.Type("Name", "Hikari-san"));
    EXPECT_EQ(driver.ReadText("Name"), "Hikar");
    EXPECT_EQ(events.focused(), field);
    field->interactable = false;
    // Focus is cleared too, so the second Type cannot succeed merely through the focus left by the
    // first.
    events.Focus(nullptr);
    EXPECT_FALSE(driver.Type("Name", "more"));
    EXPECT_EQ(field->text(), "Hikar");
}

TEST_F(Menu, StepUntilStopsWhenTheConditionHolds) {
    int frames = 0;
    // The condition counts its own calls, so a count of exactly 5 also shows that it is not asked
    // again once it has held.
    EXPECT_TRUE(driver.StepUntil([&] { return ++frames >= 5; }, 1.0));
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(driver.StepUntil([] { return false; }, 0.1));
}

}  // namespace
