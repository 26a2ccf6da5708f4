/*
 * Plays the credits scene headless on simulated time and checks its pace, its reaction to touches
 * and the clear result that follows. SetUp builds a world, a manager and a fresh record, Enter
 * loads the scene, and the driver then steps frames and sends taps. Requested scene changes only
 * land in a list, so the ending stays loaded after the title has been asked for. Tests that need a
 * second run clear the world and call SetUp again by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/EndingDirector.h"
#include "game/scenes/EndingScene.h"
#include "game/ui/CanvasResultController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiLayout.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"
#include "ShippedAtlas.h"

namespace game::scenario {
namespace {

// The real ending scene with the shipped content, after a run that gained some fame; scene changes
// are caught.
class EndingScenario : public ::testing::Test {
  protected:
    // Also called from inside two tests after world.Clear(), so it must work on a used fixture: it
    // replaces the database, the manager and the game record, but leaves the list of curtains as
    // it is.
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // A fixed seed makes random draws repeat, so two runs within one test can be compared.
        engine::Random::InitState(11);
        RecordHooks::Reset();
        database = InstallShippedContent();
        ASSERT_TRUE(database);
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->SetDatabase(database);
        // The record goes in before the team and play records are touched, because those are
        // reached through it.
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        GameManager::TeamRecord()->Init();
        // The clear test expects this 30 again, first as the panel's gain and then as booked fame.
        GameManager::PlayRecord()->AddGainFame(30);
        testing::CallbackStage& stage = testing::InstallCallbackStage(*manager);
        stage.OnCurtain = [this](SceneName scene, TransitionMode) { curtains.push_back(scene); };
        RegisterEndingScene(world);
    }
    // The world is cleared first, while the database and the templates its objects were built from
    // are still installed.
    void TearDown() override {
        world.Clear();
        RecordHooks::Reset();
        PrefabData::ClearTemplates();
        DatabaseOperator::SetCurrent(nullptr);
        engine::Debug::SetConsoleEnabled(true);
    }
    // The director belongs to the scene just loaded. After world.Clear() the reference is dead and
    // Enter has to be called again.
    EndingDirector& Enter() {
        world.LoadSceneImmediately(ToString(SceneName::Ending));
        EndingDirector* director = world.FindObjectOfType<EndingDirector>();
        EXPECT_NE(director, nullptr);
        return *director;
    }
    // Game seconds until the roll has ended (at most a minute).
    double RunToTheEnd(EndingDirector& director) {
        // The time counts from this call and not from the scene's start, so frames stepped earlier
        // are missing from the result.
        const double start = engine::Time::time();
        EXPECT_TRUE(driver.StepUntil([&] { return director._isFinish; }, 60));
        return engine::Time::time() - start;
    }
    // Searches anew on each call, since the panel does not exist until the result opens. Null
    // means that it is not there yet.
    CanvasResultController* ResultPanel() const {
        engine::GameObject* root = engine::GameObject::Find("ResultPanel");
        return root ? root->GetComponent<CanvasResultController>() : nullptr;
    }

    // Declaration order matters here: the event system is built on the world, and the driver on
    // both.
    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    std::vector<SceneName> curtains;
};

TEST_F(EndingScenario, TheCreditsRollOneByOneAndTheLastStaysOnScreen) {
    EndingDirector& director = Enter();
    // One frame lets the director start before its lists and its link to the manager are read.
    driver.Step(1);
    EXPECT_EQ(manager->Director, &director);
    ASSERT_GE(director._staffRolls1.size(), 2u);
    for (const std::string& line : director._staffRolls1) EXPECT_FALSE(line.empty());
    // The two waits close in on the three seconds of the message: just after 2.9 it must still
    // show, and at 3.1 it must be gone.
    driver.RunFor(2.9);
    EXPECT_TRUE(director.Congratulations->activeSelf()) << "the closing message first";
    driver.RunFor(0.2);
    EXPECT_FALSE(director.Congratulations->activeSelf());
    RunToTheEnd(director);
    // The counter ends one past the last index, which makes it equal to the number of credits.
    EXPECT_EQ(director._rollNo, static_cast<int>(director._staffRolls1.size()));
    EXPECT_EQ(director.text1->text(), director._staffRolls1.back());
    EXPECT_EQ(director.text2->text(), director._staffRolls2.back());
    // Full alpha shows that the last credit was not faded out like those before it.
    EXPECT_EQ(director.text2->color.a, 255);
    EXPECT_EQ(ResultPanel(), nullptr) << "the result waits for a touch";
}

TEST_F(EndingScenario, ATouchMakesTheRestOfTheRollThreeTimesAsFast) {
    EndingDirector& slow = Enter();
    const double untouched = RunToTheEnd(slow);
    // The second run starts from a new world and the same seed, so the touch is the difference
    // being measured.
    world.Clear();
    SetUp();
    EndingDirector& fast = Enter();
    // The scene gets a frame at normal speed first, so its opening wait has begun before the touch
    // arrives.
    driver.Step(1);
    ASSERT_TRUE(driver.Tap("EndingCanvas/Safe/TouchArea")) << driver.lastError();
    EXPECT_EQ(fast._speed, EndingDirector::FAST_SPEED);
    const double touched = RunToTheEnd(fast);
    // The first wait was begun at speed 1; everything after it runs three times as fast.
    EXPECT_LT(touched, (untouched - 3) / 3 + 3 + 0.5);
    // If the untouched roll took 33 seconds, the middle is (33 - 3) / 3 + 3 = 13, and the touched
    // one must last between 12.5 and 13.5. The margin also absorbs the frames stepped before the
    // second measurement begins.
    EXPECT_GT(touched, (untouched - 3) / 3 + 3 - 0.5);
}

TEST_F(EndingScenario, CreditListsOfDifferentLengthsEndAtTheShorter) {
    EndingDirector& director = Enter();
    // The lists are filled while the scene loads, so the cut has to come after Enter and before
    // the first frame. With three entries left, indexes 0 to 2 are shown, the counter stops at 3
    // and the first text keeps entry 2.
    director._staffRolls2.resize(3);
    RunToTheEnd(director);
    EXPECT_EQ(director._rollNo, 3);
    EXPECT_EQ(director.text1->text(), director._staffRolls1[2]);
}

TEST_F(EndingScenario, ATouchAfterTheRollShowsTheClearAndItsTitleButtonEndsTheGame) {
    // Clearing difficulty 0 is what releases difficulty 1 further down.
    GameManager::GameRecord()->SelectDifficulty = 0;
    EndingDirector& director = Enter();
    RunToTheEnd(director);
    ASSERT_TRUE(driver.Tap("EndingCanvas/Safe/TouchArea"));
    // The result follows the touch by one second: nothing at 0.9, the panel at 1.1.
    driver.RunFor(0.9);
    EXPECT_EQ(ResultPanel(), nullptr);
    driver.RunFor(0.2);
    CanvasResultController* panel = ResultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"),
              database->LocalizeData.GetSystemLocalize("Clear", std::nullopt));
    EXPECT_EQ(panel->gainFame, 30);
    EXPECT_EQ(GameManager::GameRecord()->ReleaseDifficuly, 1) << "the next difficulty is offered";
    // A second touch books nothing more.
    ASSERT_TRUE(driver.Tap("EndingCanvas/Safe/TouchArea"));
    // Longer than the one-second delay, so a second result would have been booked by now and the
    // fame would read 60 instead of 30.
    driver.RunFor(1.5);
    EXPECT_EQ(GameManager::PlayRecord()->GetFame(), 30);
    // Together with the waits above, the panel has had about 3.6 seconds to bring up its buttons.
    driver.RunFor(2);
    EXPECT_EQ(driver.Find("ResultPanel/GameOver/Buttons/ReturnButton"), nullptr) << "no way back after a clear";
    ASSERT_TRUE(driver.Tap("ResultPanel/GameOver/Buttons/TitleButton")) << driver.lastError();
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Title});
}

TEST_F(EndingScenario, TheBotTapsFromTheCreditsToTheTitle) {
    Enter();
    // At most 200 moves of 0.35 seconds, or 70 game seconds, so a stuck bot fails the test instead
    // of hanging it.
    for (int move = 0; move < 200 && curtains.empty(); ++move) {
        // An open panel gets the move first. The scene's own bot acts when no panel took it.
        if (!PanelBots::Move()) PlayEnding();
        driver.RunFor(0.35);
    }
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Title});
}

TEST_F(EndingScenario, ScreenshotsInBothLanguages) {
    TempDir temp;
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        // The language is set before the scene loads, so its texts are built in it.
        manager->SystemJapanese = japanese;
        EndingDirector& director = Enter();
        driver.RunFor(1.5);
        // The message over the background.
        testing::TakeAndCheckShot(driver, "ENDING_SHOTS_DIR", temp, "ending_" + lang + "_message",
                                  {{{60, 300, 600, 600}, 20}});
        ASSERT_TRUE(driver.Tap("EndingCanvas/Safe/TouchArea"));
        // Waiting for full alpha keeps the shot out of the middle of a fade.
        ASSERT_TRUE(driver.StepUntil([&] { return director._rollNo == 5 && director.text2->color.a == 255; }, 30));
        testing::TakeAndCheckShot(driver, "ENDING_SHOTS_DIR", temp, "ending_" + lang + "_credit",
                                  {{{60, 500, 600, 260}, 10}});
        RunToTheEnd(director);
        testing::TakeAndCheckShot(driver, "ENDING_SHOTS_DIR", temp, "ending_" + lang + "_last",
                                  {{{60, 500, 600, 260}, 10}});
        ASSERT_TRUE(driver.Tap("EndingCanvas/Safe/TouchArea"));
        // Covers the second before the result opens and the time its contents need to appear.
        driver.RunFor(4.5);
        testing::TakeAndCheckShot(driver, "ENDING_SHOTS_DIR", temp, "ending_" + lang + "_clear",
                                  {{{60, 400, 600, 600}, 10}});
        // Tears the run down so that the other language starts from the opening message again.
        world.Clear();
        SetUp();
    }
}

}  // namespace
}  // namespace game::scenario
