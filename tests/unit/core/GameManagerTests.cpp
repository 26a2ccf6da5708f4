// The game manager's scene-free logic: save keys, outcomes and their timing, language, tutorial, log.
#include "game/core/GameManager.h"

#include "ManagerFixture.h"
#include "tests/support/CallbackStage.h"
#include "engine/core/Debug.h"
#include "game/core/InfoManager.h"

namespace game::testing {
namespace {

// Drives a live GameManager through saves, battle outcomes, scene changes, language, tutorial and
// log, and reads the effects back from the records, the in-memory store and one ordered list of
// calls. The stage callbacks and the battle hook installed in SetUp each append a string to that
// list, so a test can check what happened and in which order. Deferred work such as autosaves,
// result screens, scene loads and object removal shows only once the world is stepped, so the
// tests look both before and after a step.
class GameManagerTest : public ManagerTest {
  protected:
    void SetUp() override {
        // The base set-up goes first: it creates the manager that the stage is installed on, and
        // it resets the record hooks, which would wipe the SetBootSkill hook set below if it ran
        // later.
        ManagerTest::SetUp();
        GameManager::LogReset();
        CallbackStage& stage = InstallCallbackStage(*manager);
        stage.OnStopMusic = [this] { calls.push_back("music stopped"); };
        stage.OnResult = [this](bool food) {
            calls.push_back(food ? "food result" : "failed result");
            resultTime = engine::Time::time();
        };
        stage.OnCurtain = [this](SceneName scene, TransitionMode mode) {
            calls.push_back("curtain " + ToString(scene) + " " + ToString(mode));
        };
        stage.OnTutorial = [this] { calls.push_back("tutorial"); };
        // An entry reads unit, action and then "with target" if one was given; a null user is
        // written as "-". "Hero0 BattleLost" therefore also proves that no target was passed.
        RecordHooks::Get().SetBootSkill = [this](UnitRecord* user, UnitRecord* target,
                                                 SkillActionCode action) {
            calls.push_back((user ? user->UnitID() : "-") + " " + ToString(action) +
                            (target ? " with target" : ""));
        };
    }
    std::vector<std::string> calls;
    float resultTime = -1;
};

TEST_F(GameManagerTest, FirstStartCreatesALoadedRecordAndLogsNewGame) {
    // Without a record the static getters give null instead of failing, down to the hero and the
    // dungeon. LoadData then finds an empty store and starts a new record, but writes nothing by
    // itself.
    manager->ClearPlayData();
    EXPECT_EQ(GameManager::GameRecord(), nullptr);
    EXPECT_EQ(GameManager::PlayRecord(), nullptr);
    EXPECT_EQ(GameManager::TeamRecord(), nullptr);
    EXPECT_EQ(GameManager::HeroRecord(), nullptr);
    EXPECT_EQ(GameManager::DungeonRecord(), nullptr);
    manager->LoadData();
    ASSERT_NE(GameManager::GameRecord(), nullptr);
    EXPECT_TRUE(GameManager::GameRecord()->IsLoaded);
    EXPECT_EQ(GameManager::GetLog(), "New Game.\n");
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey()));
    manager->AutoSave();
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey())) << "an autosave waits for the frame's end";
    world->Step(1);
    EXPECT_EQ(engine::Prefs::GetString(GameManager::SaveKey()), manager->SaveText());
    EXPECT_EQ(GameManager::SaveKey(), "AnvilDeep");
}

/// Asks for an autosave from its Update, after changing the run, as a panel refresh does.
class SavingComponent : public engine::Component {
  public:
    void Update() override {
        // A hundred asks in a single Update. A new hero's Money climbs from 0 to 100, so a write
        // made at the first ask would hold 1 and only one made after Update holds 100.
        for (int i = 0; i < 100; ++i) {
            GameManager::TeamRecord()->Money += 1;
            GameManager::Instance->AutoSave();
        }
    }
};

TEST_F(GameManagerTest, AutosavesOfOneFrameMakeOneWriteOfTheFramesLastState) {
    NewHero();
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<SavingComponent>();
    const int before = manager->Save().WriteCount();
    world->Step(1);
    EXPECT_EQ(manager->Save().WriteCount(), before + 1);
    EXPECT_NE(engine::Prefs::GetString(GameManager::SaveKey()).find("\"Money\":100,"), std::string::npos);
    saver->SetEnabled(false);
    world->Step(3);
    EXPECT_EQ(manager->Save().WriteCount(), before + 1) << "no ask, no write";

    // AutoSave leaves a pending mark; SaveData writes at once and clears it. The step then has
    // nothing left to write, so the count goes from before + 1 to before + 2, not + 3.
    manager->AutoSave();
    manager->SaveData();
    world->Step(1);
    EXPECT_EQ(manager->Save().WriteCount(), before + 2) << "a save made now takes the pending autosave along";

    GameManager::TeamRecord()->Money = 777;
    manager->AutoSave();
    // No step runs between the ask and the clearing, so the text with 777 can only come from the
    // manager's own removal.
    world->Clear();
    EXPECT_NE(engine::Prefs::GetString(GameManager::SaveKey()).find("\"Money\":777,"), std::string::npos)
        << "a pending autosave is written when the manager goes";
}

TEST_F(GameManagerTest, DontAutoSaveStopsOnlyTheAutomaticSave) {
    manager->Cheat.IsDebug = true;
    manager->Cheat.dontAutoSave = true;
    manager->AutoSave();
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey()));
    EXPECT_FALSE(manager->GetDataVersion("1.0"));
    EXPECT_FALSE(engine::Prefs::HasKey("AnvilDeepversion"));
    manager->SaveData();
    EXPECT_TRUE(engine::Prefs::HasKey(GameManager::SaveKey()));
    // dontAutoSave is still set here, but it counts only together with IsDebug. The first call
    // stores 1.0 and reports a mismatch, the second matches, and 1.1 differs again and replaces
    // the stored value.
    manager->Cheat.IsDebug = false;
    EXPECT_FALSE(manager->GetDataVersion("1.0"));
    EXPECT_TRUE(manager->GetDataVersion("1.0"));
    EXPECT_FALSE(manager->GetDataVersion("1.1"));
    EXPECT_EQ(engine::Prefs::GetString("AnvilDeepversion"), "1.1");
}

TEST_F(GameManagerTest, ClearPlayDataForgetsRecordAndStore) {
    manager->SaveData();
    ASSERT_TRUE(engine::Prefs::HasKey(GameManager::SaveKey()));
    manager->ClearPlayData();
    EXPECT_EQ(GameManager::GameRecord(), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey()));
    manager->SaveData();
    EXPECT_FALSE(engine::Prefs::HasKey(GameManager::SaveKey())) << "nothing to write without a record";
}

TEST_F(GameManagerTest, TheHerosFallIsTheManagersLoss) {
    UnitRecord& hero = NewHero();
    // Five more than the life left brings the hero down from whatever value it started at. The
    // test never calls Lost itself: the damage call reaches the manager, whose music stop and
    // BattleLost come before the Death event.
    hero.SetDamage(hero.GetLP() + 5, true);
    EXPECT_TRUE(manager->IsBattleFinish);
    EXPECT_EQ(calls, (std::vector<std::string>{"music stopped", "Hero0 BattleLost", "Hero0 Death"}));
}

TEST_F(GameManagerTest, LostAndFoodNothingShowTheirResultOneSecondLater) {
    NewHero();
    const float start = engine::Time::time();
    manager->Lost();
    EXPECT_TRUE(manager->IsBattleFinish);
    EXPECT_EQ(calls, (std::vector<std::string>{"music stopped", "Hero0 BattleLost"}));
    world->RunFor(0.9);
    EXPECT_EQ(calls.size(), 2u);
    world->RunFor(0.2);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], "failed result");
    // The timer fires on the first frame at or past one second, so it may be up to one 60 Hz frame
    // late; 1e-4 covers float rounding.
    EXPECT_NEAR(resultTime - start, 1.0, 1.0 / 60 + 1e-4);

    calls.clear();
    manager->IsBattleFinish = false;
    manager->FoodNothing();
    EXPECT_TRUE(manager->IsBattleFinish);
    EXPECT_EQ(calls, std::vector<std::string>{"music stopped"}) << "starvation raises no battle event";
    world->RunFor(1.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"music stopped", "food result"}));
}

TEST_F(GameManagerTest, WinHandsTheFieldRewardToTheRunAndReturnsToTheDungeon) {
    UnitRecord& hero = NewHero();
    TeamRecord& team = *GameManager::TeamRecord();
    team.DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    std::vector<std::string> goblin{"Goblin"};
    team.DungeonRecord->SetNormalBattle(&goblin);
    auto& won = *team.DungeonRecord->RewardStatus;
    won.Money = 33;
    won.Skills = team.GetSkillReward(1);
    won.IsSkillPassable = true;
    won.IsSkillResetable = false;
    // Equipments and IsResetAd are set against what the run's reward must show after Win, an empty
    // list and true, so copying the whole status instead of the chosen fields would fail.
    won.Equipments = {std::make_shared<EquipmentStatus>("Sack", 1)};
    won.IsResetAd = false;
    hero.ConditionRecord().SetCondition("Critical", 2);
    hero.ConditionRecord().SetCondition("Camp", 1);
    hero.SetStance(StanceCode::Guard, 5);

    manager->Win();
    const auto& reward = *team.RewardStatus;
    EXPECT_EQ(reward.Money, 33);
    EXPECT_EQ(reward.Skills, won.Skills) << "the lists are shared";
    EXPECT_TRUE(reward.IsSkillPassable);
    EXPECT_FALSE(reward.IsSkillResetable);
    EXPECT_TRUE(reward.Equipments.empty()) << "only the listed fields are copied";
    EXPECT_TRUE(reward.IsResetAd);
    EXPECT_EQ(team.DungeonRecord->GetMosnterCount(), 0);
    EXPECT_EQ(hero.GetStance(StanceCode::Guard), 0);
    ASSERT_EQ(hero.ConditionRecord().ConditionStatuses.size(), 1u);
    EXPECT_EQ(calls.back(), "curtain Dungeon Normal");
    manager->ClearGame();
    EXPECT_EQ(calls.back(), "curtain Ending Normal");
}

TEST_F(GameManagerTest, WithoutACurtainTheSceneLoadsDirectlyAtTheEndOfTheFrame) {
    // With no stage there is no curtain to start the load, so ClearGame asks for the scene itself.
    // The load waits for the end of the frame, hence 0 builds before the step and 1 after it.
    manager->SetStage(nullptr);
    int built = 0;
    world->RegisterScene("Ending", [&](engine::World&) { ++built; });
    manager->ClearGame();
    EXPECT_EQ(built, 0);
    world->Step(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(manager->GetSceneName(), "Ending");
    EXPECT_EQ(GameManager::Instance, manager) << "the manager survives scene loads";
}

TEST_F(GameManagerTest, TutorialOpensOnlyAtTheStoredPage) {
    GameRecord& record = *GameManager::GameRecord();
    record.TutorialNo = 5;
    manager->ShowTutorial(8);
    EXPECT_TRUE(calls.empty());
    manager->ShowTutorial(5);
    EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
    record.TutorialNo = -1;
    for (int page : {0, 5, 8, 19, 22, 24}) manager->ShowTutorial(page);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameManagerTest, LanguageNumber) {
    struct Case {
        bool japanese, debug;
        // Without an override the answer is 0 for Japanese and 1 otherwise. localize replaces it
        // only in debug mode, as in {false, true, 2} giving 2 while {true, false, 2} stays 0, and
        // a negative value leaves the system language in charge.
        int localize, expected;
    } cases[] = {{true, false, 0, 0}, {false, false, 0, 1}, {false, true, 2, 2},
                 {true, false, 2, 0}, {true, true, 0, 0},   {false, true, -1, 1}};
    for (const auto& c : cases) {
        manager->SystemJapanese = c.japanese;
        manager->Cheat.IsDebug = c.debug;
        manager->Cheat.localize = c.localize;
        EXPECT_EQ(GameManager::GetLocalizeNo(), c.expected) << c.japanese << c.debug << c.localize;
    }
}

TEST_F(GameManagerTest, LogCaptureAndErrorWindow) {
    auto* info = engine::GameObject::Create("InfoManager")->AddComponent<InfoManager>();
    engine::Debug::Log("first");
    engine::Debug::LogWarning("second");
    EXPECT_EQ(GameManager::GetLog(), "first\nsecond\n");
    EXPECT_TRUE(info->IsButton);
    engine::Debug::LogError("broken thing");
    // The error window opens only in a debug build, and IsButton is off while it is open. HideInfo
    // must leave IsButton on in either build.
    if (engine::Debug::IsDebugBuild()) {
        EXPECT_TRUE(info->IsShown());
        EXPECT_EQ(info->Caption(), "Error");
        EXPECT_EQ(info->Info(), "broken thing");
        EXPECT_FALSE(info->IsButton);
    } else {
        EXPECT_FALSE(info->IsShown());
    }
    info->HideInfo();
    EXPECT_TRUE(info->IsButton);

    manager->ShowLog();
    world->Step(1);
    EXPECT_EQ(manager->LogText, GameManager::GetLog());
    GameManager::LogReset();
    EXPECT_EQ(GameManager::GetLog(), "");
    manager->ShowLog();
    EXPECT_FALSE(manager->IsLog);
}

TEST_F(GameManagerTest, InformationWindowById) {
    auto* info = engine::GameObject::Create("InfoManager")->AddComponent<InfoManager>();
    InfoParams entry;
    entry.ID = "Str";
    entry.Caption = {"ja-Str", "Strength"};
    entry.Info = {"ja", "Hits harder."};
    Db().LocalizeData.InfoLocalizeList = {entry};
    info->ShowInfo("", engine::Vector2(3, 4));
    EXPECT_EQ(info->Position(), engine::Vector2(0, 0)) << "an empty id does nothing";
    // An unknown id still moves the window but does not open it, unlike the empty id, which leaves
    // even the position alone.
    info->ShowInfo("Nothing", engine::Vector2(3, 4));
    EXPECT_EQ(info->Position(), engine::Vector2(3, 4));
    EXPECT_FALSE(info->IsShown());
    EXPECT_TRUE(info->IsButton);
    info->ShowInfo("Str", engine::Vector2(5, 6));
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->Caption(), "Strength");
    EXPECT_EQ(info->Info(), "Hits harder.");
    EXPECT_FALSE(info->IsButton);
}

TEST_F(GameManagerTest, LaterManagersDestroyThemselves) {
    auto* second = engine::GameObject::Create("GameManager2")->AddComponent<GameManager>();
    // The surplus manager needs a frame to disappear, so the step comes before its name is looked
    // up.
    world->Step(1);
    EXPECT_EQ(GameManager::Instance, manager);
    EXPECT_EQ(engine::GameObject::Find("GameManager2"), nullptr);
    (void)second;
    auto* info = engine::GameObject::Create("Info1")->AddComponent<InfoManager>();
    engine::GameObject::Create("Info2")->AddComponent<InfoManager>();
    world->Step(1);
    EXPECT_EQ(InfoManager::instance, info);
}

}  // namespace
}  // namespace game::testing
