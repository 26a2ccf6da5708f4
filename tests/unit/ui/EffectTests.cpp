/*
 * Steps small UI effects through simulated time and checks what they show at chosen instants. Each
 * test builds a UiTestScene before it creates any object, sets up one effect, then calls RunFor or
 * Step on the scene's driver and reads the controller, the text or image it drives, and its place
 * in the object tree. The run lengths within a test add up, so changing one shifts the moment of
 * the later checks. Objects are looked up by name, and a null result from Find is how the tests
 * see that an effect has removed itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/InfoManager.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/EffectPrefabs.h"
#include "game/ui/IconController.h"
#include "game/ui/InventoryEffectController.h"
#include "game/ui/TextController.h"
#include "game/ui/UIEffectController.h"
#include "game/ui/UIShake.h"
#include "game/ui/UiFactory.h"

using namespace engine;
using game::EffectAction;
using game::EffectController;
using game::UiFactory;

namespace {

// The digits and their parent have separate lifetimes: at 0.85 s the Number child is gone while
// the FloatingNumber root still stands, and by 1.05 s the root is gone too.
TEST(FloatingNumberTest, RisesShowsItsValueFadesAndRemovesItself) {
    uitest::UiTestScene scene;
    EffectController* number =
        game::CreateFloatingNumber({1, 2, 5}, 12, {255, 80, 60, 255}, EffectAction::Up);
    auto* text = GameObject::Find("FloatingNumber/Number")->GetComponent<WorldText>();
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(text->color.r, 255);
    // Starting at y = 2 and rising one unit a second, 0.3 s gives 2.3. The tolerance of 0.05
    // allows for 0.05 s of frame rounding.
    scene.driver.RunFor(0.3);
    const Vector3 p = GameObject::Find("FloatingNumber")->transform().localPosition;
    EXPECT_NEAR(p.y, 2.3f, 0.05f) << "rising at one unit a second";
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(number->TextAlpha(), 1.0f);
    scene.driver.RunFor(0.4);  // 0.7 s: inside the last 0.2 s of the text
    EXPECT_GT(number->TextAlpha(), 0.0f);
    EXPECT_LT(number->TextAlpha(), 1.0f);
    // The controller's alpha must also reach the colour of the drawn text, so both are checked.
    EXPECT_LT(text->color.a, 255);
    // This brings the total to 0.85 s. The controller is last read here, before the final run in
    // which the effect removes itself.
    scene.driver.RunFor(0.15);
    EXPECT_FALSE(number->IsTextShown());
    EXPECT_EQ(GameObject::Find("FloatingNumber/Number"), nullptr);
    ASSERT_NE(GameObject::Find("FloatingNumber"), nullptr);
    scene.driver.RunFor(0.2);
    EXPECT_EQ(GameObject::Find("FloatingNumber"), nullptr);
}

// The drop is checked by comparing two heights, at 0.1 s and 0.6 s, so the test does not fix the
// toss speed or the gravity.
TEST(FloatingNumberTest, ADroppedNumberIsTossedUpAndFalls) {
    uitest::UiTestScene scene;
    game::CreateFloatingNumber({0, 0, 5}, 7, {255, 255, 255, 255}, EffectAction::Drop);
    // This is a reference into the live object, so the last read has to come before the effect
    // removes itself.
    auto& t = GameObject::Find("FloatingNumber")->transform();
    scene.driver.RunFor(0.1);
    const float early = t.localPosition.y;
    EXPECT_GT(early, 0.0f);
    // The sideways drift may go either way but is capped at 0.5 units a second: at most 0.05 after
    // 0.1 s, with 1e-4 spare for float rounding.
    EXPECT_LE(std::abs(t.localPosition.x), 0.5f * 0.1f + 1e-4f);
    scene.driver.RunFor(0.5);
    EXPECT_LT(t.localPosition.y, early) << "gravity brings it down";
}

// Zero and negative values still create the object and its Number child; the text is simply empty,
// so the lookup must succeed for both.
TEST(FloatingNumberTest, ZeroOrLessShowsNoNumber) {
    uitest::UiTestScene scene;
    for (int value : {0, -3}) {
        game::CreateFloatingNumber({0, 0, 5}, value, {255, 255, 255, 255});
        EXPECT_EQ(GameObject::Find("FloatingNumber/Number")->GetComponent<WorldText>()->text(), "");
        // Both passes create an object with the same name. Waiting 1.2 s lets the first one remove
        // itself, so the next lookup finds the new one.
        scene.driver.RunFor(1.2);
    }
}

// Long-press help: held long enough it shows, shorter presses show nothing, letting go hides it.
TEST(ButtonInfoTest, ALongPressShowsTheEntryAndReleasingHidesIt) {
    // The two holds lie on either side of the delay: 0.3 s is too short to open the window and 0.7
    // s is long enough.
    struct Case {
        double hold;
        bool shownWhileHeld;
    };
    for (Case c : {Case{0.3, false}, Case{0.7, true}}) {
        SCOPED_TRACE(c.hold);
        uitest::UiTestScene scene;
        // Each text pair holds Japanese first and English second, so language 1 picks "Life" and
        // "At 0 you fall.".
        scene.database->LocalizeData.InfoLocalizeList.push_back(
            {"StatusLife", {"体力", "Life"}, {"0になると倒れる。", "At 0 you fall."}});
        scene.SetLanguage(1);
        auto* info = GameObject::Create("InfoManager")->AddComponent<game::InfoManager>();
        GameObject* canvas = UiFactory::Stretch("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject* icon = UiFactory::Rect("StatusLife", &canvas->transform(), {0.5f, 0.5f}, {96, 96});
        UiFactory::Picture(icon, "stat_life");
        game::AddButtonInfo(icon, "", {10, 20});
        scene.driver.Step(1);

        // LongPress also releases before it returns. Whether the window was open during the hold
        // can therefore be told only from the caption it leaves behind.
        ASSERT_TRUE(scene.driver.LongPress("Canvas/StatusLife", c.hold)) << scene.driver.lastError();
        // The window keeps the last entry it showed after hiding.
        EXPECT_EQ(info->Caption() == "Life", c.shownWhileHeld);
        EXPECT_FALSE(info->IsShown()) << "hidden again on release";
        if (c.shownWhileHeld) {
            EXPECT_EQ(info->Info(), "At 0 you fall.");
            EXPECT_EQ(info->Position(), (Vector2{10, 20}));
        }
    }
}

// The starting size of 50 is in none of the elements, so the first case already proves that
// SetText changed it.
TEST(TextControllerTest, PicksTheFontSizeByCharacterCount) {
    uitest::UiTestScene scene;
    GameObject* o = UiFactory::Stretch("Label", nullptr);
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(50);
    auto* label = o->AddComponent<game::TextController>();
    label->MainText = text;
    // Each element is a minimum character count and a font size, and the highest minimum reached
    // decides. "Hammer" has 6 characters and gets 40, "Hammer blow, x3" has 15 and gets 30, and
    // the longest English line has 27 and gets 24. The Japanese line has 18 characters and must
    // get 30; counting its 54 UTF-8 bytes would wrongly give 24.
    label->FontSizeElements = {{0, 40}, {10, 30}, {20, 24}};
    struct Case {
        std::string text;
        int size;
    };
    for (const Case& c :
         {Case{"Hammer", 40}, Case{"Hammer blow, x3", 30}, Case{"A hammer blow for every foe", 24},
          Case{"鍛冶屋の一撃で敵をまとめて打ちのめす", 30}, Case{"", 40}}) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        EXPECT_EQ(text->fontSize(), c.size);
    }
    // Three characters are below the minimum of 5, so the 40 set by the preceding empty text
    // remains.
    label->FontSizeElements = {{5, 20}};
    label->SetText("abc");  // no element matches: left alone
    EXPECT_EQ(text->fontSize(), 40);
}

TEST(TextControllerTest, TakesItsLabelByKeyOnTheFirstFrame) {
    uitest::UiTestScene scene;
    scene.SetLanguage(1);
    GameObject* o = UiFactory::Stretch("Label", nullptr);
    auto* text = o->AddComponent<Text>();
    auto* label = o->AddComponent<game::TextController>();
    label->MainText = text;
    // The key is set before the first frame because that is when the label is looked up; no
    // SetText call is made here.
    label->LocalizeID = "BGMVolume";
    scene.driver.Step(1);
    EXPECT_EQ(text->text(), "Music volume");
}

// The window starts away from the origin and the image has a distinct colour, so a reset to zero
// or white would not pass as a return to the original state.
TEST(UIShakeTest, TwoHitsGiveOneShakeWithARedFlashThenTheColourReturns) {
    uitest::UiTestScene scene;
    GameObject* window = UiFactory::Rect("Window", nullptr, {0.5f, 0.5f}, {200, 100});
    window->transform().localPosition = {5, 6, 0};
    auto* image = window->AddComponent<Image>();
    image->color = {30, 200, 90, 180};
    auto* shake = window->AddComponent<game::UIShake>();
    shake->uiObject = window;
    shake->uiImage = image;
    shake->shakeStrength = 40;
    scene.driver.Step(1);
    shake->Damage();
    scene.driver.RunFor(0.1);
    shake->Damage();            // ignored: still shaking
    scene.driver.RunFor(0.15);  // 0.25 s: off the noise lattice, where it sits at its middle
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_EQ(image->color.r, 255);
    EXPECT_EQ(image->color.g, 0);
    // The flash replaces the colour channels but keeps the image's own transparency of 180.
    EXPECT_EQ(image->color.a, 180);
    const Vector3 moved = window->transform().localPosition;
    // Movement on one axis is enough, since the noise may leave the other near its middle.
    EXPECT_TRUE(moved.x != 5 || moved.y != 6);
    // The end is timed from the first hit. The ignored second hit came only 0.45 s before this
    // check.
    scene.driver.RunFor(0.3);  // 0.55 s after the first hit
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(window->transform().localPosition, (Vector3{5, 6, 0}));
    EXPECT_EQ(window->transform().localEulerAngles, (Vector3{0, 0, 0}));
    EXPECT_EQ(image->color.r, 30);
    EXPECT_EQ(image->color.g, 200);
    EXPECT_EQ(image->color.a, 180);
}

// The first half covers an icon whose IconImage was not assigned: both calls must return quietly
// and leave IsEmphasis false.
TEST(IconControllerTest, EmphasisGrowsAndFadesACopyAndAnIconWithoutPictureIgnoresIt) {
    uitest::UiTestScene scene;
    GameObject* bare = UiFactory::Rect("Bare", nullptr, {0.5f, 0.5f}, {64, 64});
    auto* plain = bare->AddComponent<game::IconController>();
    plain->SetEmphasis();
    plain->SetIcon(UiFactory::GetSprite("cond_burn"));
    EXPECT_FALSE(plain->IsEmphasis);

    GameObject* root = UiFactory::Rect("Icon", nullptr, {0.5f, 0.5f}, {64, 64});
    auto* icon = root->AddComponent<game::IconController>();
    icon->IconImage = root->AddComponent<Image>();
    icon->SetEmphasis();
    ASSERT_TRUE(icon->IsEmphasis);
    // The copy is a separate object that the effect removes when it ends, so this pointer is read
    // only at the halfway check.
    GameObject* copy = icon->emphasisIcon;
    // Halfway through an effect of about one second, alpha is near 0.5 and the scale near 2.5. At
    // 1.05 s the copy is gone.
    scene.driver.RunFor(0.5);
    EXPECT_NEAR(copy->GetComponent<Image>()->color.a / 255.0f, 0.5f, 0.03f);
    EXPECT_NEAR(copy->transform().localScale.x, 2.5f, 0.1f);
    scene.driver.RunFor(0.55);
    EXPECT_FALSE(icon->IsEmphasis);
    EXPECT_EQ(GameObject::Find("Icon/Emphasis"), nullptr);
}

TEST(IconControllerTest, AVanishingIconWaitsThenShrinksAwayAndIsRemoved) {
    uitest::UiTestScene scene;
    GameObject* root = UiFactory::Rect("Icon", nullptr, {0.5f, 0.5f}, {64, 64});
    auto* icon = root->AddComponent<game::IconController>();
    icon->IconImage = root->AddComponent<Image>();
    icon->IconTransform = root->GetComponent<RectTransform>();
    // Setting this flag starts the removal, so the image and transform it works on are assigned
    // first. The checks fall at 0.08 s while waiting, 0.35 s while shrinking and 0.70 s after
    // removal.
    icon->Effect = true;
    scene.driver.RunFor(0.08);
    EXPECT_EQ(icon->IconImage->color.a, 255) << "still waiting";
    scene.driver.RunFor(0.27);
    EXPECT_LT(root->transform().localScale.x, 0.7f);
    scene.driver.RunFor(0.35);
    EXPECT_EQ(GameObject::Find("Icon"), nullptr);
}

// Alpha falls from 1 to 0 in the first second and then climbs: 0.5 s gives 0.5, and 1.2 s gives
// 0.2 on the way back up.
TEST(BlinkTest, TheTextFadesOutAndBackOneSecondEachWay) {
    uitest::UiTestScene scene;
    GameObject* o = UiFactory::Stretch("Blink", nullptr);
    auto* blink = o->AddComponent<game::UIEffectController>();
    blink->TargetText = o->AddComponent<Text>();
    scene.driver.RunFor(0.5);
    EXPECT_NEAR(blink->alpha, 0.5f, 0.03f);
    scene.driver.RunFor(0.7);
    EXPECT_NEAR(blink->alpha, 0.2f, 0.04f) << "rising again after reaching 0";
    // An alpha of 0.2 is 51 in the 0 to 255 colour channel; the margin of 10 matches the 0.04
    // allowed above.
    EXPECT_NEAR(blink->TargetText->color.a, 0.2f * 255, 10);
}

TEST(InventoryEffectTest, QueuedCardsFlyInOneByOneThenItems) {
    uitest::UiTestScene scene;
    GameObject* canvas = UiFactory::Stretch("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    auto* inventory = canvas->AddComponent<game::InventoryEffectController>();
    inventory->BagTransform =
        &UiFactory::Rect("Bag", &canvas->transform(), {0.5f, 0.5f}, {100, 100})->transform();
    // The instance is available as soon as the component is added, before any frame has run.
    ASSERT_EQ(game::InventoryEffectController::Instance(), inventory);
    std::vector<double> cardTimes;
    // The factory only notes when it was called and returns null, so the queue must keep going
    // without a card object.
    inventory->CardPrefab = [&](Transform*, const game::SkillRecordPtr&) {
        cardTimes.push_back(Time::time());
        return nullptr;
    };
    // Five cards and then one item are queued before any time passes. Starts about 0.2 s apart
    // give three cards by 0.5 s and all five by 1.1 s, with the item after them.
    for (int i = 0; i < 5; ++i) inventory->ShowInDeck(std::make_shared<game::SkillRecord>("Strike", 1, 0, i));
    inventory->ShowInBag(UiFactory::GetSprite("equipment_drink"));
    scene.driver.RunFor(0.5);
    EXPECT_EQ(cardTimes.size(), 3u) << "one at once, then one every 0.2 s";
    scene.driver.RunFor(0.6);
    ASSERT_EQ(cardTimes.size(), 5u);
    // Only the lower bound is checked, because a start waits for the next frame and may come
    // slightly late; 1e-6 absorbs rounding.
    for (size_t i = 1; i < cardTimes.size(); ++i) EXPECT_GE(cardTimes[i] - cardTimes[i - 1], 0.2 - 1e-6);
    EXPECT_EQ(inventory->Pending(), 0u) << "the item followed the cards";
    EXPECT_NE(GameObject::Find("Canvas/Bag/ItemIn"), nullptr);
    scene.driver.RunFor(1.0);
    EXPECT_EQ(GameObject::Find("Canvas/Bag/ItemIn"), nullptr) << "the item icon vanished into the bag";
}

}  // namespace
