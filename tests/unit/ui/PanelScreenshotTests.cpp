/*
 * Builds each of the panels in a table with sample data and writes its picture as a PNG, once for
 * language index 0 and once for index 1. A table entry pairs a name with a builder that creates
 * the panel, fills it and hands back its root object; one test walks the table in both languages.
 * All pictures share a single scene, so the language is set and the warnings are cleared before
 * each build, and the root is destroyed afterwards. Any warning collected while a panel opens
 * fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <cstdlib>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "game/data/ConditionParams.h"
#include "game/records/ConditionStatus.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasConditionInfoController.h"
#include "game/ui/CanvasConfigController.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/ShotDir.h"

using namespace engine;

namespace {

// The name goes into both the picture's file name and the failure trace. The builder must return a
// root that carries an AnimatedDialog, because the test waits on that component before taking the
// picture.
struct Panel {
    const char* name;
    std::function<GameObject*(uitest::UiTestScene&)> build;
};

const Panel PANELS[] = {
    {"message",
     [](uitest::UiTestScene& s) {
         GameObject* root = game::CreateMessageDialog();
         root->GetComponent<game::CanvasDialogController>()->ShowInfo(
             s.language == 0 ? "鉄の箱を見つけた。\n中には新しい道具が入っている。"
                             : "You found an iron crate.\nA new tool lies inside.",
             game::UiFactory::GetSprite("equipment_box"));
         return root;
     }},
    {"condition_info",
     [](uitest::UiTestScene& s) {
         game::ConditionParams burn;
         burn.ID = "Scorch";
         burn.Names = {"やけど", "Scorch"};
         burn.Icon = "cond_burn";
         burn.Dicrease = game::DicreaseCode::Before;
         burn.DicreaseAmount = game::DicreaseAmountCode::Half;
         burn.conditionCodes = {game::ConditionCode::AttackUp};
         s.database->ConditionData.BadConditionList.push_back(burn);
         s.database->LocalizeData.ConditionLocalizeList.push_back(
             {"AttackUp", {"攻撃+{0}。", "Attack +{0}. "}});
         s.database->LocalizeData.DicreaseLocalizeList.push_back(
             {"Before", {"行動の前に{0}。", "Before each turn it {0}."}});
         // The amount text fills the {0} of the sentence above, so power 4 reads "Attack +4.
         // Before each turn it halves." in English.
         s.database->LocalizeData.AmountLocalizeList.push_back({"Half", {"半分になる", "halves"}});
         GameObject* root = game::CreateConditionInfo();
         root->GetComponent<game::CanvasConditionInfoController>()->ShowInfo(
             nullptr, game::ConditionStatus("Scorch", 4));
         return root;
     }},
    {"config",
     [](uitest::UiTestScene&) {
         GameObject* root = game::CreateConfigPanel();
         root->GetComponent<game::CanvasConfigController>()->Setup(true, "Battle");
         return root;
     }},
    {"config_retire",
     [](uitest::UiTestScene&) {
         GameObject* root = game::CreateConfigPanel();
         auto* c = root->GetComponent<game::CanvasConfigController>();
         c->Setup(false, "Battle");
         // Calling the button's handler directly puts the retire question up without a tap, which
         // would first need the panel to be open.
         c->ButtonRetire();
         return root;
     }},
};

// Every panel in both languages: it opens with no missing text, sprite or layout value, and a
// picture of it is written for review.
TEST(PanelScreenshotTest, EveryPanelOpensCompleteInBothLanguages) {
    std::filesystem::create_directories(ShotDir());
    // The software rasterizer loads no graphics driver, whose unloaded allocations the leak checker
    // could not attribute.
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    // One scene for every picture: each off-screen renderer costs a graphics context.
    uitest::UiTestScene scene;
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    for (int language : {0, 1}) {
        for (const Panel& panel : PANELS) {
            SCOPED_TRACE(std::string(panel.name) + (language == 0 ? " ja" : " en"));
            scene.SetLanguage(language);
            scene.ClearWarnings();
            GameObject* root = panel.build(scene);
            auto* dialog = root->GetComponent<game::AnimatedDialog>();
            // An open dialog may still be animating, so both conditions must hold before the
            // picture is taken. A panel that doesn't settle in time ends the whole test, and the
            // later panels get no picture.
            ASSERT_TRUE(
                scene.driver.StepUntil([&] { return dialog->IsOpen() && !dialog->IsTransition; }, 2.0));
            for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
            std::string file = ShotDir() + "/" + panel.name + (language == 0 ? "_ja" : "_en") + ".png";
            ASSERT_TRUE(scene.driver.Screenshot(file)) << scene.driver.lastError();
            // Only guards against an empty or truncated picture; its content is left to the person
            // looking at it.
            EXPECT_GT(std::filesystem::file_size(file), 1000u);
            GameObject::Destroy(root);
            scene.driver.Step(1);
        }
    }
}

}  // namespace
