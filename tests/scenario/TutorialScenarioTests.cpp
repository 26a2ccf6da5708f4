#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BattleScenario.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/records/GameRecord.h"
#include "game/scenes/GameSceneStage.h"
#include "game/ui/CanvasTutorial.h"
#include "game/ui/PanelBots.h"
#include "game/ui/TutorialPrefabs.h"
#include "game/ui/UiFactory.h"

namespace game::scenario {

namespace {

// The real stage of the game opens the tutorial panel from the manager's template.
class TutorialScenario : public BattleScenario {
  protected:
    void SetUp() override {
        BattleScenario::SetUp();
        manager->SetStage(std::make_unique<GameSceneStage>());
    }
    int& No() { return GameManager::GameRecord()->TutorialNo; }
    CanvasTutorial* Panel() { return world.FindObjectOfType<CanvasTutorial>(); }
    // The page on screen, or -1.
    int ShownPage() {
        CanvasTutorial* panel = Panel();
        if (!panel) return -1;
        for (size_t i = 0; i < panel->TutorialObjects.size(); ++i)
            if (panel->TutorialObjects[i] && panel->TutorialObjects[i]->activeInHierarchy()) return static_cast<int>(i);
        return -1;
    }
    // Lets the autoplay answer taps through the open chapter; false when it never closes.
    bool AnswerUntilClosed(int* pages) {
        *pages = 0;
        for (int moves = 0; moves < 40; ++moves) {
            if (!Panel()) return true;
            if (!PanelBots::Move()) return false;
            ++*pages;
            driver.Step(1);
        }
        return !Panel();
    }
};

const int CHAPTERS[] = {0, 5, 8, 19, 22, 24};

// Each chapter opens only at its own number, is answered by taps to its end, and then points at
// the next chapter's number; asked again, it stays shut.
TEST_F(TutorialScenario, EachChapterOpensOnceAtItsNumberAndLeadsToTheNext) {
    struct Case {
        int chapter, next, pages;
    };
    // The last chapter has no divider after it: its end is the list length + 1.
    const int end = static_cast<int>(TutorialPages().size()) + 1;
    TempDir shots;
    for (Case c : {Case{0, 5, 4}, Case{5, 8, 2}, Case{8, 19, 10}, Case{19, 22, 2}, Case{22, 24, 1}, Case{24, end, 7}}) {
        SCOPED_TRACE(c.chapter);
        No() = c.chapter;
        for (int other : CHAPTERS)
            if (other != c.chapter) manager->ShowTutorial(other);
        EXPECT_EQ(Panel(), nullptr) << "another chapter's number opens nothing";
        manager->ShowTutorial(c.chapter);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(ShownPage(), c.chapter);
        driver.RunFor(0.5);
        // TUTORIAL_SHOTS_DIR keeps each chapter's first page for review; its text band must be drawn.
        testing::TakeAndCheckShot(driver, "TUTORIAL_SHOTS_DIR", shots, "chapter_" + std::to_string(c.chapter),
                                  {{{100, 500, 520, 200}, 6}});
        int taps = 0;
        ASSERT_TRUE(AnswerUntilClosed(&taps));
        EXPECT_EQ(taps, c.pages);
        EXPECT_EQ(No(), c.next);
        manager->ShowTutorial(c.chapter);
        EXPECT_EQ(Panel(), nullptr) << "a chapter read once never opens again";
    }
}

TEST_F(TutorialScenario, DecliningAtTheFirstQuestionShutsEveryChapterForGood) {
    No() = 0;
    manager->ShowTutorial(0);
    ASSERT_TRUE(driver.Tap(std::string(TUTORIAL_PANEL) + "/Page0/Window/NoButton")) << driver.lastError();
    driver.Step(1);
    EXPECT_EQ(No(), -1);
    EXPECT_EQ(Panel(), nullptr);
    for (int chapter : CHAPTERS) {
        manager->ShowTutorial(chapter);
        manager->ShowTutorial(-1);
        EXPECT_EQ(Panel(), nullptr) << chapter;
    }
}

// The battle asks for its chapter as it starts; the page covers the hand until it is answered.
TEST_F(TutorialScenario, TheBattleOpensItsChapterAndAutoplayReadsItThrough) {
    SetField({"FieldSlime"});
    No() = 24;
    Enter();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(ShownPage(), 24);
    int taps = 0;
    ASSERT_TRUE(AnswerUntilClosed(&taps));
    EXPECT_EQ(No(), static_cast<int>(TutorialPages().size()) + 1);
    WaitForHand();
    EXPECT_TRUE(Director().IsHeroCommand());
}

// The monsters' turn is announced where the hand was, and the marks over the monsters are the
// text tables' words, in the language of the device.
TEST_F(TutorialScenario, TheMonstersTurnAndTheMarksSpeakTheLanguage) {
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    TempDir shots;
    std::string banner[2], action[2], target[2];
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        manager->SystemJapanese = language == 0;
        SetField({"FieldSlime"});
        Enter();
        WaitForHand();
        auto* picture = dynamic_cast<MonsterSpriteController*>(Monster(0).SpriteController.Get());
        ASSERT_NE(picture, nullptr);
        Hero().TargetNo = picture->StatusNo;
        picture->ShowTarget(true);
        target[language] = picture->InfoText->text();
        EXPECT_EQ(target[language], UiFactory::UiText("TargetMark"));

        EXPECT_EQ(driver.Find("MonsterTurnBanner"), nullptr) << "not on the hero's turn";
        ASSERT_TRUE(driver.Tap("EndTurnButton")) << driver.lastError();
        ASSERT_TRUE(driver.StepUntil([&] { return driver.Find("MonsterTurnBanner") != nullptr; }, 3));
        auto* words = driver.Find("MonsterTurnBanner")->GetComponentInChildren<engine::Text>();
        ASSERT_NE(words, nullptr);
        banner[language] = words->text();
        EXPECT_EQ(banner[language], UiFactory::UiText("MonsterTurn"));
        ASSERT_TRUE(driver.StepUntil([&] { return !picture->InfoText->text().empty(); }, 3));
        action[language] = picture->InfoText->text();
        EXPECT_EQ(action[language], UiFactory::UiText("ActionMark"));
        EXPECT_NE(driver.Find("MonsterTurnBanner"), nullptr) << "the banner stays while the monsters act";
        // TUTORIAL_SHOTS_DIR keeps the picture for review; the banner's band must be drawn.
        testing::TakeAndCheckShot(driver, "TUTORIAL_SHOTS_DIR", shots,
                                  language == 0 ? "monster_turn_ja" : "monster_turn_en", {{{100, 990, 520, 100}, 20}});
        ASSERT_TRUE(WaitNextHeroTurn());
        EXPECT_EQ(driver.Find("MonsterTurnBanner"), nullptr) << "gone when the hero's turn is back";
    }
    for (const std::string* texts : {banner, action, target}) {
        EXPECT_FALSE(texts[0].empty());
        EXPECT_NE(texts[0], texts[1]);
    }
}

}  // namespace

}  // namespace game::scenario
