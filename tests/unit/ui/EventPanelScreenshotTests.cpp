/*
 * Opens the quest, NPC and food panels in two languages, fails on any warning logged on the way,
 * and saves a picture of each. A table pairs a file name with a builder that creates a panel and
 * brings it to the wanted state; one test loops over languages and table entries. The scene, the
 * team record and the simulated adverts are shared by all entries, so builders reset the rates or
 * costs they depend on, and each panel is destroyed before the next is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "EventPanelFixture.h"
#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/io/Platform.h"
#include "game/audio_ads/AdsManager.h"
#include "game/records/RecordHooks.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasFoodController.h"
#include "game/ui/CanvasNpcController.h"
#include "game/ui/CanvasQuestController.h"
#include "game/ui/EventPanelPrefabs.h"
#include "tests/support/ShotDir.h"

using namespace engine;

namespace {

// The hooks, the network override and the advert settings live outside the fixture object, so they
// are put back after the test to keep them out of later ones.
class EventPanelScreenshotTest : public uitest::EventPanelFixture {
  protected:
    void TearDown() override {
        game::RecordHooks::Reset();
        Platform::SetInternetReachableOverride(std::nullopt);
        ads::MobileAds::Reset();
    }
};

// The builder returns the panel's root, which the test later waits on and destroys. It may leave
// the panel still opening.
struct Shot {
    const char* name;
    std::function<GameObject*(uitest::UiTestScene&, game::TeamRecord&)> build;
};

// Five entries in two languages give ten files, such as quest_ja.png and food_found_en.png.
const Shot SHOTS[] = {
    {"quest",
     [](uitest::UiTestScene&, game::TeamRecord& team) {
         team.ResetQuestRate();
         team.Money = 3;  // the paid choice shows its price while it cannot be afforded
         GameObject* root = game::CreateQuestPanel();
         root->GetComponent<game::CanvasQuestController>()->SetQuest("Peddler", nullptr, [] {});
         return root;
     }},
    {"quest_outcome",
     [](uitest::UiTestScene& s, game::TeamRecord& team) {
         team.ResetQuestRate();
         GameObject* root = game::CreateQuestPanel();
         root->GetComponent<game::CanvasQuestController>()->SetQuest("OldWell", nullptr, [] {});
         // The panel gets time to finish opening before the choice is tapped.
         s.driver.RunFor(0.4);
         // Builders use EXPECT because a failing ASSERT returns without a value, which does not
         // compile in a function that returns a pointer.
         EXPECT_TRUE(s.driver.Tap("QuestPanel/Window/Choices/ChoiceB"));
         return root;
     }},
    {"npc",
     [](uitest::UiTestScene&, game::TeamRecord& team) {
         team.ResetCost();
         GameObject* root = game::CreateNpcPanel();
         root->GetComponent<game::CanvasNpcController>()->SetNpc(game::NpcCode::Recovery, [] {}, [] {});
         return root;
     }},
    {"food",
     [](uitest::UiTestScene&, game::TeamRecord&) {
         GameObject* root = game::CreateFoodPanel();
         root->GetComponent<game::CanvasFoodController>()->SetFood([] {});
         return root;
     }},
    {"food_found",
     [](uitest::UiTestScene& s, game::TeamRecord&) {
         GameObject* root = game::CreateFoodPanel();
         root->GetComponent<game::CanvasFoodController>()->SetFood([] {});
         s.driver.RunFor(0.4);
         EXPECT_TRUE(s.driver.Tap("FoodPanel/Window/Choices/AdButton"));
         // The advert runs for its configured countdown, and two more seconds are allowed for the
         // result to appear. The button counts only once it is active in the tree.
         EXPECT_TRUE(s.driver.StepUntil(
             [] {
                 auto* eat = GameObject::Find("FoodPanel/Window/Close/EatButton");
                 return eat && eat->activeInHierarchy();
             },
             ads::MobileAds::Settings().countdown + 2));
         return root;
     }},
};

// The quest, NPC and food panels in both languages open with no missing text, sprite or layout
// value; their pictures are written for review.
TEST_F(EventPanelScreenshotTest, EveryEventPanelOpensCompleteInBothLanguages) {
    const std::string folder = ShotDir() + "/event_panels";
    std::filesystem::create_directories(folder);
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    // A hook that does nothing marks the skill engine as present without casting anything.
    game::RecordHooks::Get().UseSkill = [](auto, auto*) {};
    // The advert state is reset and the network forced on before the manager starts; the 1.6 s run
    // afterwards gives it time to initialise.
    ads::MobileAds::Reset();
    Platform::SetInternetReachableOverride(true);
    auto* ads = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    ads->StartAdsManager();
    scene.driver.RunFor(1.6);
    for (int language : {0, 1}) {
        for (const Shot& shot : SHOTS) {
            SCOPED_TRACE(std::string(shot.name) + (language == 0 ? " ja" : " en"));
            scene.SetLanguage(language);
            // Warnings are cleared before the build, so those reported below belong to this panel
            // and language.
            scene.ClearWarnings();
            GameObject* root = shot.build(scene, *team);
            auto* dialog = root->GetComponent<game::AnimatedDialog>();
            // The picture must not catch the opening animation, so the dialog has to be open and
            // out of its transition within two seconds.
            ASSERT_TRUE(scene.driver.StepUntil([&] { return dialog->IsOpen() && !dialog->IsTransition; }, 2.0));
            scene.driver.RunFor(0.3);
            for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
            const std::string file = folder + "/" + shot.name + (language == 0 ? "_ja" : "_en") + ".png";
            ASSERT_TRUE(scene.driver.Screenshot(file)) << scene.driver.lastError();
            // A file of 1000 bytes or less is taken as a failed picture.
            EXPECT_GT(std::filesystem::file_size(file), 1000u);
            GameObject::Destroy(root);
            // One frame lets the removal happen. Panels of the same kind share their object paths,
            // so a leftover could be found in place of the next one.
            scene.driver.Step(1);
        }
    }
}

}  // namespace
