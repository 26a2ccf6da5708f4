/*
 * Ends runs by retirement, starvation and defeat, and checks the result panel that opens, its
 * caption and what was booked. The helpers work for both the dungeon and the battle fixture.
 * Retirement is driven through the configuration panel alone, while the starvation and defeat
 * tests first route results to the game's own stage. The panel is awaited on simulated time, a
 * little over one second after the run ends.
 */
#include <string>

#include "BattleScenario.h"
#include "DungeonScenario.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizeData.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/GameSceneStage.h"
#include "game/ui/CanvasResultController.h"
#include "tests/support/CallbackStage.h"

namespace game::scenario {
namespace {

TeamRecord& Team() { return *GameManager::TeamRecord(); }

// Null until the panel has opened, which the tests use to check the delay as well as the result.
CanvasResultController* ResultPanel() {
    engine::GameObject* root = engine::GameObject::Find("ResultPanel");
    return root ? root->GetComponent<CanvasResultController>() : nullptr;
}

// Expected captions come from the game's own tables. A missing key gives a question mark, so the
// comparison fails visibly.
std::string Caption(const DatabaseOperator& data, const char* key) {
    return data.LocalizeData.GetSystemLocalize(key, std::nullopt).value_or("?");
}

// The scene flow's end of a run goes through the game's own stage, so the real result panel opens;
// scene changes are still caught.
void ShowRealResults(GameManager& manager, std::vector<SceneName>& curtains) {
    // The list is held by reference and goes on filling after this function has returned.
    testing::CallbackStage& stage = testing::InstallCallbackStage(manager);
    stage.OnCurtain = [&curtains](SceneName scene, TransitionMode) { curtains.push_back(scene); };
    stage.OnResult = [](bool foodNothing) { GameSceneStage().ShowResult(foodNothing); };
}

// Opens the configuration panel from the hero's status bar and confirms the retirement.
void Retire(engine::TestDriver& driver) {
    // A failed step leaves this helper only, so the tests check for the panel themselves
    // afterwards.
    ASSERT_TRUE(driver.Tap("ConfigButton")) << driver.lastError();
    driver.RunFor(0.4);
    ASSERT_TRUE(driver.Tap("ConfigPanel/Window/Buttons/RetireButton")) << driver.lastError();
    ASSERT_TRUE(driver.Tap("ConfigPanel/RetireCheck/Window/YesButton")) << driver.lastError();
    // The two waits enclose the one-second delay: no panel at 0.9, and the panel by 1.1.
    driver.RunFor(0.9);
    EXPECT_EQ(ResultPanel(), nullptr) << "the result comes a second after the yes";
    driver.RunFor(0.2);
}

TEST_F(DungeonScenario, RetiringInTheDungeonBooksTheRunAsARetirement) {
    NewRun();
    Enter();
    GameManager::PlayRecord()->AddGainFame(9);
    // Read after the gain was added and before the retirement, so the rise of 9 has to come from
    // the booking.
    const int fame = GameManager::PlayRecord()->GetFame();
    Retire(driver);
    CanvasResultController* panel = ResultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"), Caption(*database, "Retire"));
    EXPECT_EQ(GameManager::PlayRecord()->GetFame(), fame + 9);
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Ready);
    // The configuration panel must not stay open beside the result.
    EXPECT_EQ(driver.Find("ConfigPanel"), nullptr);
}

TEST_F(DungeonScenario, StarvingInTheDungeonOpensTheResultPanel) {
    std::vector<SceneName> curtains;
    // Installed before the run starts, so the end of the run already finds the real result stage.
    ShowRealResults(*manager, curtains);
    NewRun();
    Enter();
    GameManager::PlayRecord()->AddGainFame(5);
    // Emptying the food alone does not end the run here. The status update that follows lets the
    // director notice it.
    Team().Food = 0;
    Director().UpdataStatus();
    driver.RunFor(1.1);
    CanvasResultController* panel = ResultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"), Caption(*database, "FoodNothing"));
    EXPECT_EQ(panel->gainFame, 5);
    // The panel brings up its buttons some time after opening, so the tap has to wait.
    driver.RunFor(3.2);
    ASSERT_TRUE(driver.Tap("ResultPanel/GameOver/Buttons/TitleButton")) << driver.lastError();
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Title});
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Ready);
}

TEST_F(BattleScenario, RetiringInABattleBooksTheRunAsARetirement) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    // Fame gained during the run, which the panel must show as this run's gain.
    GameManager::PlayRecord()->AddGainFame(4);
    Retire(driver);
    CanvasResultController* panel = ResultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"), Caption(*database, "Retire"));
    EXPECT_EQ(panel->gainFame, 4);
    EXPECT_EQ(GameManager::TeamRecord()->TeamStatus, TeamStatusCode::Ready);
}

TEST_F(BattleScenario, ADefeatOpensTheResultPanelWhoseReturnLeadsToThePreparation) {
    std::vector<SceneName> curtains;
    ShowRealResults(*manager, curtains);
    // An empty scene is enough, because the curtain towards it is only recorded.
    world.RegisterScene(ToString(SceneName::Ready), [](engine::World&) {});
    SetField({"Boulderback"});
    Enter();
    WaitForHand();
    GameManager::PlayRecord()->AddGainFame(6);
    // With one point left, the first blow that does damage decides the battle.
    Hero().SetLP(1);
    // Allows three turns, since a foe's turn may pass without harm. The loop ends early once the
    // hero is down.
    for (int turn = 0; turn < 3 && Hero().GetLP() > 0; ++turn) {
        ASSERT_TRUE(driver.Tap("EndTurnButton"));
        // Waits for the defeat or for the hero's next command, whichever comes first, for at most
        // 10 seconds.
        driver.StepUntil([&] { return Hero().GetLP() <= 0 || Director().IsHeroCommand(); }, 10);
    }
    ASSERT_LE(Hero().GetLP(), 0);
    driver.RunFor(1.1);
    CanvasResultController* panel = ResultPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(driver.ReadText("ResultPanel/Caption/Text"), Caption(*database, "Failed"));
    EXPECT_EQ(panel->gainFame, 6);
    driver.RunFor(3.2);
    ASSERT_TRUE(driver.Tap("ResultPanel/GameOver/Buttons/ReturnButton")) << driver.lastError();
    EXPECT_EQ(curtains, std::vector<SceneName>{SceneName::Ready});
    // Returning has already reset the run, although the preparation scene itself was not loaded.
    EXPECT_EQ(GameManager::TeamRecord()->SumProgress, 0) << "a fresh run";
}

}  // namespace
}  // namespace game::scenario
