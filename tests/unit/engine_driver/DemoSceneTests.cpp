/*
 * These tests play the demo scene through the test driver: tap or type by object name, let
 * simulated time pass, then read the scene. The fixture registers and loads the scene and runs it
 * for half a second, so the tests start from a scene already in motion.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/DemoScene.h"
#include "engine/app/TestDriver.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {

// The showcase played through the driver, as a scenario test plays a game scene.
class DemoScenario : public ::testing::Test {
  protected:
    // The driver refers to the world and the event system, so both are declared before it and are
    // built first. The scene has to be registered before it can be loaded by name.
    DemoScenario() : events(world), driver(world, events) {
        DemoScene::Register(world);
        world.LoadSceneImmediately(DemoScene::SCENE_NAME);
        driver.RunFor(0.5);
    }
    World world;
    EventSystem events;
    TestDriver driver;
};

TEST_F(DemoScenario, CreaturesInTheCorridorAnswerTaps) {
    ASSERT_TRUE(driver.Tap("Creature1")) << driver.lastError();
    EXPECT_EQ(driver.ReadText("Subtitle"), "You tapped Creature1");
}

TEST_F(DemoScenario, ButtonsStopTheWalkAndTheDisabledOneDoesNothing) {
    ASSERT_TRUE(driver.Tap("Canvas/Safe/Controls/Buttons/Stop"));
    float z = Camera::main()->transform().localPosition.z;
    driver.RunFor(0.5);
    // Exact equality is right here, as a stopped camera does not move at all.
    EXPECT_FLOAT_EQ(Camera::main()->transform().localPosition.z, z);
    ASSERT_TRUE(driver.Tap("Canvas/Safe/Controls/Buttons/Magic"));
    ASSERT_TRUE(driver.Tap("Walk"));
    driver.RunFor(0.5);
    EXPECT_GT(Camera::main()->transform().localPosition.z, z);
}

TEST_F(DemoScenario, NameFieldKeepsEightCharacters) {
    ASSERT_TRUE(driver.Type("NameField", "さくら-Sakura")) << driver.lastError();
    // "Aoi" was already in the field and typing adds to it: 3 + 3 kana + "-" + "S" makes 8, and
    // the rest is dropped. The limit counts characters, not bytes, as a kana takes three bytes in
    // UTF-8.
    EXPECT_EQ(driver.ReadText("NameField"), "Aoiさくら-S");
}

TEST_F(DemoScenario, DialogOpensAndClosesWithItsAnimation) {
    auto* dialog = world.Find("Dialog")->GetComponent<Animator>();
    auto* group = world.Find("Dialog")->GetComponent<CanvasGroup>();
    // The name alone matches as soon as the transition starts, so the progress must reach 1 as
    // well.
    auto shownToTheEnd = [&] {
        auto info = dialog->GetCurrentAnimatorStateInfo(0);
        return info.IsName("Shown") && info.normalizedTime >= 1;
    };
    // No tap comes first: the dialog opens by itself.
    ASSERT_TRUE(driver.StepUntil(shownToTheEnd, 1.0));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    ASSERT_TRUE(driver.Tap("Open"));  // the button toggles it closed
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            auto info = dialog->GetCurrentAnimatorStateInfo(0);
            return info.IsName("Hidden") && info.normalizedTime >= 1;
        },
        1.0));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    driver.RunFor(1.0);
    EXPECT_EQ(dialog->currentStateName(), "Hidden");  // stays closed
}

}  // namespace
