#include <string>
#include <vector>

#include "DungeonScenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/data/DungeonParams.h"
#include "game/data/LocalizeData.h"
#include "game/dungeon/DungeonBot.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::scenario {
namespace {

TeamRecord& Team() { return *GameManager::TeamRecord(); }
DungeonRecord& Field() { return *GameManager::DungeonRecord(); }

// Both branches ahead hold nothing, so a turn leads straight to the forward button.
void EmptyBranches() {
    for (auto& next : Team().NextDungeonRecords) next = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
}

TEST_F(DungeonScenario, ANewDungeonOffersTheForwardButtonAndOnlyItAtFirst) {
    NewRun();
    Enter();
    EXPECT_TRUE(Shown(FORWARD));
    EXPECT_FALSE(Shown(LEFT));
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Dungeon);
    EXPECT_EQ(manager->Director, &Director());
    ASSERT_NE(Director().DungeonObject(), nullptr);
    EXPECT_GT(Director().DungeonObject()->transform().children().size(), 100u) << "the corridor is built";
}

// One step: the walk to the junction charges nothing, the turn charges a food and books the
// dungeon's level as fame, and the run moves one floor on.
TEST_F(DungeonScenario, ATurnChargesOneFoodAndBooksTheDungeonLevelAsFame) {
    NewRun();
    Enter();
    const int food = Team().GetFood();
    const int bag = Team().FoodBag;
    const int fame = GameManager::PlayRecord()->GetGainFame();
    const int level = Field().GetRewardLevel();
    ASSERT_GT(level, 0);
    ASSERT_TRUE(WalkToJunction());
    EXPECT_EQ(Team().GetFood(), food);
    EXPECT_TRUE(Shown(LEFT));
    EXPECT_TRUE(Shown(RIGHT));
    EXPECT_FALSE(Shown(FORWARD));
    EmptyBranches();
    ASSERT_TRUE(Turn(1));
    EXPECT_EQ(Team().GetFood(), food - 1);
    EXPECT_EQ(Team().FoodBag, bag - 1);
    EXPECT_EQ(Team().GetProgress(), 1);
    EXPECT_EQ(GameManager::PlayRecord()->GetGainFame(), fame + level);
    EXPECT_TRUE(Shown(FORWARD));
}

// The scenery swings towards the side turned into: the next floor starts at x +-3 and 18 ahead, the
// current one slides to -+3, and after the walk the new floor stands where the old one was.
TEST_F(DungeonScenario, ATurnPlacesTheNextFloorOnItsSideAndSlidesTheSceneryOver) {
    struct Case {
        int direct;
        float nextX;
    };
    for (const Case& c : {Case{1, 3.0f}, Case{0, -3.0f}}) {
        SCOPED_TRACE(c.direct);
        NewRun();
        Enter();
        ASSERT_TRUE(WalkToJunction());
        EXPECT_FLOAT_EQ(Director().DungeonObject()->transform().localPosition.z, DungeonDirector::JUNCTION_Z);
        EmptyBranches();
        engine::GameObject* old = Director().DungeonObject();
        const int oldId = old->GetInstanceID();
        ASSERT_TRUE(driver.Tap(c.direct == 0 ? LEFT : RIGHT));
        engine::GameObject* next = Director().NextDungeonObject();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->name(), "NextDungeonObject");
        EXPECT_FLOAT_EQ(next->transform().localPosition.x, c.nextX);
        EXPECT_EQ(Director().moveDirect, c.direct == 0 ? -1 : 1);
        ASSERT_TRUE(driver.StepUntil([&] { return Director().moveMode == 5; }, 5));
        EXPECT_FLOAT_EQ(old->transform().localPosition.x, -c.nextX);
        EXPECT_FLOAT_EQ(next->transform().localPosition.x, 0);
        ASSERT_TRUE(driver.StepUntil([&] { return Director().moveMode == 0; }, 5));
        EXPECT_EQ(Director().DungeonObject(), next);
        EXPECT_EQ(Director().NextDungeonObject(), nullptr);
        EXPECT_FLOAT_EQ(next->transform().localPosition.z, 0);
        EXPECT_FLOAT_EQ(next->transform().localPosition.x, 0);
        EXPECT_EQ(world.FindByInstanceId(oldId), nullptr) << "the passed floor is gone";
        world.Clear();
        calls.opened.clear();
        SetUp();
    }
}

// Each side announces its floor: the battle's icon with the monster count, a quest's icon without a
// number, and nothing at all for an empty floor.
TEST_F(DungeonScenario, TheAnnouncementsShowIconAndMonsterCount) {
    NewRun();
    const std::vector<std::string> three{"FieldSlime", "Crow", "HornedRabbit"};
    auto& next = Team().NextDungeonRecords;
    next[0] = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    next[0]->SetNormalBattle(&three);
    next[1] = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    next[1]->QuestID = database->QuestData.QuestList.at(0).Code();
    Enter();
    ASSERT_TRUE(Shown("DungeonCanvas/Safe/LeftInfo"));
    ASSERT_TRUE(Shown("DungeonCanvas/Safe/RightInfo"));
    EXPECT_EQ(driver.ReadText("DungeonCanvas/Safe/LeftInfo/Count/Text"), "x3");
    EXPECT_EQ(driver.ReadText("DungeonCanvas/Safe/RightInfo/Count/Text"), "");
    EXPECT_EQ(Director().LeftInfoImage->sprite, UiFactory::GetSprite(next[0]->GetIcon()));
    EXPECT_EQ(Director().RightInfoImage->sprite, UiFactory::GetSprite(next[1]->GetIcon()));
    EXPECT_NE(next[0]->GetIcon(), next[1]->GetIcon());

    next[1] = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    Director().UpdataStatus();
    EXPECT_FALSE(Shown("DungeonCanvas/Safe/RightInfo"));
    EXPECT_TRUE(Shown("DungeonCanvas/Safe/LeftInfo"));
}

// An empty reward is what a reload leaves of none: it opens nothing, unless the battle's experience
// is still to be booked, which the reward panel does.
TEST_F(DungeonScenario, AnEmptyRewardOpensOnlyWithExperienceToBook) {
    for (int gained : {0, 12}) {
        SCOPED_TRACE(gained);
        NewRun();
        Team().RewardStatus = std::make_shared<RewardStatus>();
        Team().HeroRecord->AddGainExp(gained);
        Enter();
        EXPECT_EQ(calls.opened, gained ? std::vector<std::string>{"reward 0"} : std::vector<std::string>{});
        EXPECT_EQ(Team().RewardStatus != nullptr, gained != 0);
        EXPECT_EQ(Shown(FORWARD), gained == 0);
        world.Clear();
        calls.opened.clear();
        SetUp();
    }
}

// A floor with a quest, a waiting reward and an NPC opens them one after the other; a panel that
// cleared its event never opens again, and the forward button comes last.
TEST_F(DungeonScenario, TheEventChainOpensEachEventOnceInOrder) {
    NewRun();
    Field().QuestID = database->QuestData.QuestList.at(0).Code();
    Team().RewardStatus = std::make_shared<RewardStatus>();
    Team().RewardStatus->Money = 21;
    Field().NpcID = NpcCode::Trade;
    Enter();
    const std::vector<std::string> expected{"quest " + Field().QuestID, "reward 21", "npc Trade"};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(calls.opened.size(), i + 1);
        EXPECT_EQ(calls.opened.back(), expected[i]);
        EXPECT_FALSE(Shown(FORWARD));
        ASSERT_NE(OpenPanel(), nullptr);
        OpenPanel()->Finish();
        driver.Step(1);
    }
    EXPECT_EQ(calls.opened, expected);
    EXPECT_TRUE(Shown(FORWARD));
}

// Monsters on the floor start the battle behind the encounter curtain, with the hero set up for it.
TEST_F(DungeonScenario, MonstersOnTheFloorStartTheBattle) {
    NewRun();
    const std::vector<std::string> two{"FieldSlime", "Crow"};
    Field().SetNormalBattle(&two);
    Team().BattleRecord.reset();
    int musicStops = 0;
    stage->OnStopMusic = [&] { ++musicStops; };
    Enter();
    EXPECT_EQ(musicStops, 1);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0].first, SceneName::Battle);
    EXPECT_EQ(curtainScenes[0].second, TransitionMode::Encount);
    EXPECT_NE(Team().BattleRecord, nullptr);
    EXPECT_TRUE(GameManager::HeroRecord()->DeckRecord().DeckCards.size() > 0) << "InitBattle filled the draw pile";
    EXPECT_FALSE(Shown(FORWARD));
}

// An event whose panel is not there is left in the records and the walk goes on, so the player is
// never stuck before a panel that cannot open.
TEST_F(DungeonScenario, AMissingPanelTemplateLeavesTheEventAndOffersTheForwardButton) {
    NewRun();
    database->PrefabData.QuestPrefab = "NoSuchPanel";
    Field().QuestID = database->QuestData.QuestList.at(0).Code();
    Enter();
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_FALSE(Field().QuestID.empty());
    EXPECT_TRUE(Shown(FORWARD));
    EXPECT_NE(GameManager::GetLog().find("No quest panel template"), std::string::npos);
}

// The last food eaten by a turn ends the run through the result, the walk still finishes, and the
// next floor's event is not opened.
TEST_F(DungeonScenario, EatingTheLastFoodEndsTheRunAndOpensNothingMore) {
    NewRun();
    Team().Food = 1;
    Enter();
    ASSERT_TRUE(WalkToJunction());
    for (auto& next : Team().NextDungeonRecords) next->QuestID = database->QuestData.QuestList.at(0).Code();
    ASSERT_TRUE(Turn(0));
    EXPECT_EQ(Team().GetFood(), 0);
    EXPECT_TRUE(manager->IsBattleFinish);
    driver.RunFor(1.1);
    EXPECT_EQ(results, std::vector<bool>{true}) << "one result, for lack of food";
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_FALSE(Shown(FORWARD));
    EXPECT_FALSE(Shown(LEFT));
}

// With the food bag emptied by the turn, the next junction opens the food event before the turn
// buttons; without its panel the turn buttons come at once.
TEST_F(DungeonScenario, AnEmptyFoodBagOpensTheFoodPanelAtTheJunction) {
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        NewRun();
        Team().FoodBag = 1;
        if (!registered) database->PrefabData.EffectPrefabList.back()._prefab = "NoSuchPanel";
        Enter();
        ASSERT_TRUE(WalkToJunction());
        EXPECT_TRUE(calls.opened.empty()) << "the bag still held a step";
        EmptyBranches();
        ASSERT_TRUE(Turn(1));
        EXPECT_EQ(Team().FoodBag, 0);
        ASSERT_TRUE(WalkToJunction());
        if (registered) {
            EXPECT_EQ(calls.opened, std::vector<std::string>{"food"});
            EXPECT_FALSE(Shown(LEFT));
            EXPECT_FALSE(Shown(FORWARD));
            OpenPanel()->Finish();
            driver.Step(1);
            EXPECT_GT(Team().FoodBag, 0);
        } else {
            EXPECT_TRUE(calls.opened.empty());
        }
        EXPECT_TRUE(Shown(LEFT));
        EXPECT_TRUE(Shown(RIGHT));
        world.Clear();
        calls.opened.clear();
        SetUp();
    }
}

// The tenth turn leads into the tenth floor; walking on from there clears the dungeon: the clear is
// booked and saved with the run standing in town, and the curtain closes on the town.
TEST_F(DungeonScenario, TheLastFloorClearsTheDungeonAndGoesToTheTown) {
    NewRun();
    const DungeonParams* params = Field().GetDungeonParams();
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->FloorNum, 10);
    for (int i = 0; i < params->FloorNum - 1; ++i) Team().AddProgress();
    Team().FoodBag = 5;  // no food event on the way
    Enter();
    ASSERT_TRUE(WalkToJunction());
    EXPECT_FALSE(Director().IsCleared()) << "nine floors walked: one more turn";
    EmptyBranches();
    ASSERT_TRUE(Turn(0));
    EXPECT_EQ(Team().GetProgress(), 10);
    EXPECT_TRUE(curtainScenes.empty());
    ASSERT_TRUE(WalkToJunction());
    ASSERT_TRUE(Director().IsCleared());
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Town);
    ASSERT_EQ(Team().ClearDungeons.size(), 1u);
    EXPECT_EQ(Team().ClearDungeons[0], DungeonCode::Plain);
    EXPECT_EQ(Team().MaxRewardLevel, params->DungeonLevel());
    GameRecord saved;
    ASSERT_FALSE(engine::FromJson(engine::Prefs::GetString(GameManager::SaveKey()), saved));
    EXPECT_EQ(saved.GetPlayRecord().TeamRecord->TeamStatus, TeamStatusCode::Town);
    EXPECT_EQ(saved.GetPlayRecord().TeamRecord->ClearDungeons.size(), 1u);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], std::make_pair(SceneName::Town, TransitionMode::Normal));
    // Nothing more opens in the dungeon behind the closing curtain.
    driver.RunFor(1);
    EXPECT_EQ(world.FindObjectOfType<CanvasDialogController>(), nullptr);
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_EQ(curtainScenes.size(), 1u);
}

// A won battle books its reward and is written at once, so a relaunch finds the dungeon with the
// reward waiting, which is what the scene opens first.
TEST_F(DungeonScenario, AWonBattleIsSavedAtOnceAndReturnsToTheReward) {
    NewRun();
    const std::vector<std::string> one{"FieldSlime"};
    Field().SetNormalBattle(&one);
    Field().RewardStatus->Money = 33;
    Team().TeamStatus = TeamStatusCode::Battle;
    manager->Win();
    GameRecord saved;
    ASSERT_FALSE(engine::FromJson(engine::Prefs::GetString(GameManager::SaveKey()), saved));
    TeamRecord& team = *saved.GetPlayRecord().TeamRecord;
    EXPECT_EQ(team.TeamStatus, TeamStatusCode::Dungeon);
    EXPECT_TRUE(team.DungeonRecord->Monsters.empty());
    ASSERT_NE(team.RewardStatus, nullptr);
    EXPECT_EQ(team.RewardStatus->Money, 33);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0].first, SceneName::Dungeon);
    Enter();
    EXPECT_EQ(calls.opened, std::vector<std::string>{"reward 33"});
}

// A relaunch resumes where the player was: on the floor with its event, or in front of the junction.
TEST_F(DungeonScenario, EachSavedStateResumesWhereItWas) {
    struct Case {
        const char* file;
        std::vector<std::string> opened;  // the panels the floor opens, in order
        bool atJunction;                  // resumes in front of the junction, the corridor walked
    };
    const std::string quest = "quest " + database->QuestData.QuestList.front().Code();
    // A reload holds an empty reward where there was none; it opens nothing.
    const std::vector<Case> cases{{"dungeon_corridor.json", {}, false},
                                  {"dungeon_junction.json", {"food"}, true},
                                  {"dungeon_quest.json", {quest}, false},
                                  {"dungeon_reward.json", {"reward 15"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LoadFixture(c.file);
        ASSERT_EQ(Team().TeamStatus, TeamStatusCode::Dungeon);
        EXPECT_EQ(Team().IsJunction, c.atJunction);
        const int progress = Team().GetProgress();
        const int food = Team().GetFood();
        EXPECT_EQ(progress, 3);
        Enter();
        for (size_t i = 0; i < c.opened.size() && OpenPanel(); ++i) {
            EXPECT_FALSE(Shown(FORWARD));
            OpenPanel()->Finish();
            driver.Step(1);
        }
        EXPECT_EQ(calls.opened, c.opened);
        if (c.atJunction) {
            EXPECT_FALSE(Shown(FORWARD)) << "the corridor is not walked, nor its conditions worn, twice";
            EXPECT_FLOAT_EQ(Director().DungeonObject()->transform().localPosition.z, DungeonDirector::JUNCTION_Z);
        } else {
            EXPECT_TRUE(Shown(FORWARD));
            ASSERT_TRUE(WalkToJunction());
            EXPECT_TRUE(Team().IsJunction) << "standing at the junction is saved";
        }
        EXPECT_TRUE(Shown(LEFT));
        EXPECT_EQ(Team().GetProgress(), progress);
        EXPECT_EQ(Team().GetFood(), food);
        ASSERT_TRUE(driver.Tap(LEFT)) << driver.lastError();
        EXPECT_FALSE(Team().IsJunction) << "the turn leaves the junction";
        world.Clear();
        calls.opened.clear();
        SetUp();
    }
}

// The bot walks by taps through the event system and draws its turns from the seed, so one seed
// walks the same way twice.
TEST_F(DungeonScenario, TheBotWalksFloorsAndASeedReplaysItsTurns) {
    auto walk = [&](unsigned long long seed) {
        NewRun();
        engine::Random::InitState(seed);
        std::vector<int> turns;
        // The event panels answer themselves as their own bots would.
        PanelBots::Register("TestEventPanel", [&] {
            TestEventPanel* panel = OpenPanel();
            if (!panel) return false;
            panel->Finish();
            return true;
        });
        Enter();
        double next = 0;
        driver.StepUntil(
            [&] {
                if (engine::Time::timeAsDouble() >= next) {
                    next = engine::Time::timeAsDouble() + 0.35;
                    const int before = Team().GetProgress();
                    if (!PanelBots::Move()) DungeonBot::Move();
                    if (Team().GetProgress() > before) turns.push_back(Director().moveDirect);
                }
                // Battles leave the scene; the walk is what is tested here.
                for (auto& field : Team().NextDungeonRecords) field->Monsters.clear();
                return Team().GetProgress() >= 5;
            },
            120);
        PanelBots::Register("TestEventPanel", nullptr);
        world.Clear();
        calls.opened.clear();
        SetUp();
        return turns;
    };
    const std::vector<int> first = walk(21);
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(walk(21), first);
    EXPECT_TRUE(curtainScenes.empty());
}

}  // namespace
}  // namespace game::scenario
