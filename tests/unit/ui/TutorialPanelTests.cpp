/*
 * Checks the tutorial panel and the hero's top bar against the shipped tables, once in Japanese
 * and once in English. The fixture loads a saved run into a UiTestScene. Each test then sets the
 * language, builds the panel through its factory function, reads or presses it through the scene's
 * driver, destroys it and steps the world before the next language. Texts gathered per language
 * are compared after both passes, so a text left untranslated shows up as two equal strings.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/InfoManager.h"
#include "game/records/GameRecord.h"
#include "game/ui/CanvasTutorial.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/TutorialPrefabs.h"
#include "game/ui/UiFactory.h"
#include "tests/support/ShotDir.h"

using namespace engine;
using game::GameManager;

namespace {

// The shipped tables and a saved run, so the pages read the shipped texts.
class TutorialPanelTest : public ::testing::Test {
  protected:
    // LoadShippedRun returns an empty string on success, so a failure here prints its reason. A
    // fatal failure in SetUp also keeps the test body from running on a scene without a hero.
    void SetUp() override { ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), ""); }
    // Builds a path such as TUTORIAL_PANEL/Page4/Window/Body/Text. A text the driver can't read
    // becomes an empty string, so the emptiness checks catch a missing object as well as a blank
    // one.
    std::string Read(int page, const char* part) {
        return scene.driver.ReadText(std::string(game::TUTORIAL_PANEL) + "/Page" + std::to_string(page) + "/Window/" +
                                     part + "/Text")
            .value_or("");
    }
    uitest::UiTestScene scene;
};

// Every page of every chapter shows a heading, a text and its pictures in both languages, and the
// two languages say different things; the chapter's last page closes, the others lead on.
TEST_F(TutorialPanelTest, EveryPageIsWrittenInBothLanguagesWithItsPictures) {
    const auto& pages = game::TutorialPages();
    // Indexed by page number, then by language. Divider entries stay empty and are skipped again
    // in the final comparison.
    std::vector<std::array<std::string, 2>> headings(pages.size()), bodies(pages.size());
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        scene.SetLanguage(language);
        // Drops what was logged before this panel was built, so the warnings turned into failures
        // below belong to this language's pass.
        scene.ClearWarnings();
        GameObject* root = game::CreateTutorialPanel();
        auto* tutorial = root->GetComponent<game::CanvasTutorial>();
        ASSERT_EQ(tutorial->TutorialObjects.size(), pages.size());
        for (size_t no = 0; no < pages.size(); ++no) {
            SCOPED_TRACE(no);
            GameObject* page = tutorial->TutorialObjects[no];
            // The slots must line up with the page list: null exactly where the list has a
            // divider, a page everywhere else.
            ASSERT_EQ(page == nullptr, pages[no].IsDivider());
            if (!page) continue;
            page->SetActive(true);
            const int n = static_cast<int>(no);
            headings[no][language] = Read(n, "Heading");
            bodies[no][language] = Read(n, "Body");
            EXPECT_FALSE(headings[no][language].empty());
            EXPECT_FALSE(bodies[no][language].empty());
            // p walks the listed pictures while shown counts the non-empty ones, because the
            // objects are numbered without gaps. With the pictures "a", "", "b" the test looks for
            // Picture0 and Picture1.
            for (size_t p = 0, shown = 0; p < pages[no].pictures.size(); ++p) {
                if (pages[no].pictures[p].empty()) continue;
                auto* picture = page->transform().Find("Window/Picture" + std::to_string(shown++));
                ASSERT_NE(picture, nullptr);
                // Without the built sprite index there is nothing to resolve, so then the picture
                // object alone is required.
                if (scene.HasArt()) EXPECT_NE(picture->gameObject().GetComponent<Image>()->sprite, nullptr);
            }
            // The size test comes first, so pages[no + 1] is not read past the end of the list.
            const bool last = no + 1 == pages.size() || pages[no + 1].IsDivider();
            // Page 0 asks whether to take the tutorial, so it has two answers in place of a
            // NextButton.
            if (no == 0) {
                EXPECT_TRUE(scene.driver.Find(std::string(game::TUTORIAL_PANEL) + "/Page0/Window/YesButton"));
                EXPECT_TRUE(scene.driver.Find(std::string(game::TUTORIAL_PANEL) + "/Page0/Window/NoButton"));
            } else {
                EXPECT_EQ(Read(n, "NextButton"), game::UiFactory::UiText(last ? "Close" : "Next"));
            }
            page->SetActive(false);
        }
        for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
        GameObject::Destroy(root);
        // Both languages build a panel under the same name, so the old one is given a step to go
        // away before the paths are looked up again.
        scene.driver.Step(1);
    }
    for (size_t no = 0; no < pages.size(); ++no) {
        if (pages[no].IsDivider()) continue;
        EXPECT_NE(headings[no][0], headings[no][1]) << no;
        EXPECT_NE(bodies[no][0], bodies[no][1]) << no;
    }
}

// A few chapters' pages as the player sees them, for review.
TEST_F(TutorialPanelTest, PagesArePicturedInBothLanguages) {
    // The final 1 replaces a value already in the environment, and the setting outlives this test
    // within the process.
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    const std::string dir = ShotDir() + "/tutorial";
    std::filesystem::create_directories(dir);
    for (int language : {0, 1}) {
        scene.SetLanguage(language);
        GameObject* root = game::CreateTutorialPanel();
        auto* tutorial = root->GetComponent<game::CanvasTutorial>();
        // Fixed page numbers, each of which must be a real page: the pointers are used without a
        // null check. Moving a divider or shortening the page list means revisiting these.
        for (int no : {0, 1, 13, 19, 24, 25, 26, 27, 30}) {
            SCOPED_TRACE(no);
            tutorial->TutorialObjects[static_cast<size_t>(no)]->SetActive(true);
            scene.driver.Step(1);
            // Page 13 gives page13_ja.png and page13_en.png, so the second language doesn't
            // overwrite the first.
            const std::string file =
                dir + "/page" + std::to_string(no) + (language == 0 ? "_ja" : "_en") + ".png";
            ASSERT_TRUE(scene.driver.Screenshot(file)) << scene.driver.lastError();
            // A floor on the file size catches an empty or cut-off image; it says nothing about
            // what the picture shows.
            EXPECT_GT(std::filesystem::file_size(file), 1000u);
            tutorial->TutorialObjects[static_cast<size_t>(no)]->SetActive(false);
        }
        GameObject::Destroy(root);
        scene.driver.Step(1);
    }
}

// Holding an icon of the hero's top bar explains it in the information window, in either language.
TEST_F(TutorialPanelTest, EveryTopBarIconExplainsItselfOnALongPress) {
    // Created once and kept through both languages, while the status panel is rebuilt for each.
    auto* info = GameObject::Create("InfoManager")->AddComponent<game::InfoManager>();
    struct Case {
        const char* path;
        const char* id;
    };
    // Pairs an icon's path below HeroStatus/Bar with the id of its caption and text in
    // LocalizeData.
    const Case cases[] = {{"LifeIcon", "StatusLife"},         {"Money/Icon", "StatusMoney"},
                          {"Food/Icon", "StatusFood"},        {"Progress/Icon", "StatusProgress"},
                          {"Guard/Icon", "StatusGuard"},      {"SkillPoint/Icon", "StatusSkillPoint"},
                          {"ArrowPoint/Icon", "StatusArrowPoint"}, {"MaterialPoint/Icon", "StatusMaterialPoint"}};
    std::vector<std::array<std::string, 2>> texts(std::size(cases));
    for (int language : {0, 1}) {
        scene.SetLanguage(language);
        GameObject* panel = &game::CreateHeroStatusPanel()->gameObject();
        // These groups are switched on by hand so that their icons can be pressed. A name not
        // found is passed over here and fails at ScreenPoint below.
        for (auto* o : {"Guard", "ArrowPoint", "MaterialPoint"})
            if (auto* t = panel->transform().Find(std::string("Bar/") + o)) t->gameObject().SetActive(true);
        scene.driver.Step(1);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.id) + (language == 0 ? " ja" : " en"));
            const auto at = scene.driver.ScreenPoint(std::string("HeroStatus/Bar/") + c.path);
            ASSERT_TRUE(at.has_value()) << scene.driver.lastError();
            scene.events.PointerDown(*at);
            // The hold is checked at 0.3 and again at 0.7 seconds in total, so the long-press time
            // has to lie between the two.
            scene.driver.RunFor(0.3);
            EXPECT_FALSE(info->IsShown()) << "not before the long-press time";
            scene.driver.RunFor(0.4);
            ASSERT_TRUE(info->IsShown());
            // Entry 0 is the caption and entry 1 the explanation, in the language set at the
            // moment of the call.
            const auto expected = scene.database->LocalizeData.GetInfo(c.id);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(info->Caption(), (*expected)[0]);
            EXPECT_EQ(info->Info(), (*expected)[1]);
            EXPECT_FALSE(info->Info().empty());
            texts[i][static_cast<size_t>(language)] = info->Info();
            // The release must close the window before the next icon is pressed, or that icon's
            // "not before" check would see this one's window.
            scene.events.PointerUp(*at);
            scene.driver.Step(1);
            EXPECT_FALSE(info->IsShown()) << "letting go hides it";
        }
        GameObject::Destroy(panel);
        scene.driver.Step(1);
    }
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NE(texts[i][0], texts[i][1]) << cases[i].id;
}

}  // namespace
