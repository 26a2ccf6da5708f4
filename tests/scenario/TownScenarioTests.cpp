#include <algorithm>
#include <string>
#include <vector>

#include "GameConfig.h"
#include "TownScenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/SkillDirector.h"
#include "game/data/DungeonParams.h"
#include "game/data/JobParams.h"
#include "game/data/LocalizeData.h"
#include "game/dungeon/DungeonDirector.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/town/ButtonDungeonController.h"
#include "game/town/TownBot.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/CanvasRewardController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "tests/support/ObjectPath.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"

namespace game::scenario {
namespace {

TeamRecord& Team() { return *GameManager::TeamRecord(); }
UnitRecord& Hero() { return *GameManager::HeroRecord(); }

std::string PricePath(const char* service) {
    return std::string("TownCanvas/Safe/") + service + "/Price/Value/Text";
}

bool HasCondition(const std::string& id) {
    const auto& list = Hero().ConditionRecord().ConditionStatuses;
    return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c && c->ID == id; });
}

CanvasRewardController* OpenReward() {
    auto* panel = engine::World::Current()->FindObjectOfType<CanvasRewardController>();
    return panel && !panel->IsClosed() ? panel : nullptr;
}

// The inn and the cheer: three stays cost 50, 100 and 150, each one delivered by the scene's skill
// engine, and a fourth without the money is refused without charge.
TEST_F(TownScenario, EachServicePaysItsRisingPriceAndTheSkillEngineDeliversIt) {
    struct Case {
        const char* service;
        const char* button;
        NpcCode code;
        void (*before)();        // undoes what the service gives, so each use can be seen
        bool (*delivered)();
    };
    const Case cases[] = {
        {"Inn", INN, NpcCode::Recovery, [] { Hero().SetLP(1); },
         [] { return Hero().GetLP() == Hero().GetMaxLP(); }},
        {"Cheer", CHEER, NpcCode::Conditionup, [] { Hero().ConditionRecord().ConditionStatuses.clear(); },
         [] { return HasCondition("Cheered"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        NewRun(300);
        Enter();
        ASSERT_NE(Director().SkillDirector, nullptr);
        EXPECT_EQ(TextOf(PricePath(c.service)), "50G");
        int money = 300;
        for (int price : {50, 100, 150}) {
            SCOPED_TRACE(price);
            c.before();
            ASSERT_FALSE(c.delivered());
            ASSERT_TRUE(Tap(c.button));
            driver.RunFor(1);
            money -= price;
            EXPECT_EQ(Team().GetMoney(), money);
            EXPECT_TRUE(c.delivered());
            EXPECT_EQ(Team().GetCost(c.code), price + 50);
            EXPECT_EQ(TextOf(PricePath(c.service)), std::to_string(price + 50) + "G");
        }
        c.before();
        ASSERT_TRUE(Tap(c.button));
        driver.RunFor(1);
        EXPECT_EQ(Team().GetMoney(), 0);
        EXPECT_FALSE(c.delivered()) << "no money, no service";
        EXPECT_EQ(Team().GetCost(c.code), 200);
        world.Clear();
        SetUp();
    }
}

CanvasSkillListController* OpenList() {
    auto* list = engine::World::Current()->FindObjectOfType<CanvasSkillListController>();
    return list && list->gameObject().activeInHierarchy() ? list : nullptr;
}

// Training and removal open the card list; each card raised or struck out pays the rising price,
// and a purse short of the price opens nothing.
TEST_F(TownScenario, TrainingAndRemovalPayPerCardInTheCardList) {
    struct Case {
        const char* service;
        const char* button;
        const char* action;
        NpcCode code;
    };
    const Case cases[] = {
        {"Training", TRAINING, "SkillInfo/Window/Levelup/LevelupButton", NpcCode::Levelup},
        {"Removal", REMOVAL, "SkillInfo/Window/Delete/DeleteButton", NpcCode::Remove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        NewRun(190);
        Enter();
        EXPECT_EQ(TextOf(PricePath(c.service)), "50G");
        int money = 190;
        for (int price : {50, 100}) {
            SCOPED_TRACE(price);
            auto& deck = Hero().DeckRecord().GetSkillList();
            const size_t cards = deck.size();
            ASSERT_TRUE(Tap(c.button));
            driver.RunFor(0.5);
            CanvasSkillListController* list = OpenList();
            ASSERT_NE(list, nullptr);
            ASSERT_NE(list->GridLayoutGroup, nullptr);
            ASSERT_GT(list->GridLayoutGroup->childCount(), 0);
            const SkillRecordPtr first = deck.front();
            ASSERT_TRUE(Tap(testing::ObjectPath(list->GridLayoutGroup->children()[0]->gameObject())));
            driver.RunFor(0.5);
            ASSERT_TRUE(Tap(c.action));
            driver.RunFor(0.5);
            money -= price;
            EXPECT_EQ(Team().GetMoney(), money);
            EXPECT_EQ(Team().GetCost(c.code), price + 50);
            EXPECT_EQ(TextOf(PricePath(c.service)), std::to_string(price + 50) + "G");
            if (c.code == NpcCode::Levelup) {
                EXPECT_EQ(first->GetLevel(false), 2);
                EXPECT_EQ(deck.size(), cards);
            } else {
                EXPECT_EQ(deck.size(), cards - 1);
            }
            ASSERT_TRUE(Tap("SkillList/Window/CloseButton"));
            driver.RunFor(0.5);
            EXPECT_EQ(OpenList(), nullptr);
        }
        // 40 left, the price 150: the error sound and no list.
        ASSERT_TRUE(Tap(c.button));
        driver.RunFor(0.5);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_EQ(Team().GetMoney(), money);
        world.Clear();
        SetUp();
    }
}

// Without a skill engine the services could not be delivered: nothing is paid and the price stays.
TEST_F(TownScenario, WithoutASkillEngineTheServicesTakeNoMoney) {
    NewRun(300);
    Enter();
    engine::GameObject::Destroy(&Director().SkillDirector->gameObject());
    Director().SkillDirector = nullptr;
    driver.Step(1);
    Hero().SetLP(1);
    for (const char* button : {INN, CHEER}) {
        ASSERT_TRUE(Tap(button));
        driver.RunFor(1);
    }
    EXPECT_EQ(Team().GetMoney(), 300);
    EXPECT_EQ(Hero().GetLP(), 1);
    EXPECT_EQ(Team().GetCost(NpcCode::Recovery), 50);
    EXPECT_EQ(Team().GetCost(NpcCode::Conditionup), 50);
}

// The shop lays out items in the reward panel; one bought pays the shop price and raises it, and the
// panel closes back to the town. Short of the price, the shop opens nothing.
TEST_F(TownScenario, TheShopSellsItemsInTheRewardPanelAtItsRisingPrice) {
    NewRun(30);
    Enter();
    ASSERT_TRUE(Tap(SHOP));
    driver.RunFor(0.5);
    EXPECT_EQ(OpenReward(), nullptr);
    EXPECT_EQ(Team().RewardStatus, nullptr);
    EXPECT_EQ(Team().GetMoney(), 30);

    Team().AddMoney(170);
    ASSERT_TRUE(Tap(SHOP));
    driver.RunFor(0.5);
    CanvasRewardController* panel = OpenReward();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Team().RewardStatus, nullptr);
    EXPECT_TRUE(Team().RewardStatus->IsItemCost);
    const size_t offered = std::min<size_t>(3, database->SkillData.ItemSkillList.size());
    ASSERT_EQ(Team().RewardStatus->Items.size(), offered);
    EXPECT_EQ(Team().GetMoney(), 200) << "opening the shop is free; buying pays";
    ASSERT_TRUE(PanelBots::Tap(panel->GetButtonObject));
    driver.RunFor(1);
    EXPECT_EQ(Team().GetMoney(), 150);
    EXPECT_EQ(Team().GetCost(NpcCode::Trade), 100);
    EXPECT_EQ(OpenReward(), nullptr);
    EXPECT_EQ(Team().RewardStatus, nullptr);
    EXPECT_EQ(TextOf(PricePath("Shop")), "100G");
}

// Choosing the Plain on the map opens its entry dialog; setting out resets the prices, sets up the
// entrance and its two next floors, and the curtain opens on the dungeon.
TEST_F(TownScenario, EnteringADungeonSetsItUpAndOpensTheDungeonScene) {
    loadOnCurtain = true;
    NewRun(200);
    Enter();
    ASSERT_TRUE(Tap(INN));
    driver.RunFor(1);
    ASSERT_EQ(Team().GetCost(NpcCode::Recovery), 100);
    ASSERT_TRUE(Tap(PLAIN));
    driver.RunFor(0.5);
    ASSERT_TRUE(Director().DungeonDialog->IsOpen());
    const DungeonParams* plain = database->DungeonData.GetDungeonParams(DungeonCode::Plain);
    EXPECT_EQ(TextOf("TownDialogs/Safe/DungeonDialog/Window/Name/Text"), plain->GetName());
    EXPECT_EQ(TextOf("TownDialogs/Safe/DungeonDialog/Window/Info/Text"),
              *database->LocalizeData.GetSystemLocalize("NoClearDungeon", ""));
    ASSERT_TRUE(Tap(GO));
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], std::make_pair(SceneName::Dungeon, TransitionMode::Normal));
    EXPECT_EQ(Team().GetCost(NpcCode::Recovery), 50);
    ASSERT_NE(Team().DungeonRecord, nullptr);
    EXPECT_EQ(Team().DungeonRecord->Code, DungeonCode::Plain);
    EXPECT_EQ(Team().StartLevel, Hero().GetLevel());
    ASSERT_NE(Team().NextDungeonRecords[0], nullptr);
    ASSERT_NE(Team().NextDungeonRecords[1], nullptr);
    driver.Step(3);
    EXPECT_EQ(TownDirector::Instance, nullptr);
    ASSERT_NE(DungeonDirector::Instance, nullptr);
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Dungeon);
}

// The Tower opens a dialog of its own, its banner a moment later; Back closes both, and the way in
// enters the Tower.
TEST_F(TownScenario, TheTowerHasItsOwnDialogWithALateBanner) {
    NewRun(0);
    GameManager::PlayRecord()->DiscoverDungeons.push_back(DungeonCode::Tower);
    GameManager::GameRecord()->Review = 2;
    Enter();
    const std::string tower = "TownCanvas/Safe/Map/DungeonTower";
    const std::string banner = "TownDialogs/Safe/TowerDialog/Window/TowerEffect";
    ASSERT_TRUE(Tap(tower));
    driver.Step(2);
    ASSERT_TRUE(Director().TowerDialog->IsOpen());
    EXPECT_FALSE(Director().DungeonDialog->IsOpen());
    EXPECT_FALSE(Shown(banner)) << "the banner waits half a second";
    driver.RunFor(0.6);
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(TextOf("TownDialogs/Safe/TowerDialog/Window/Info/Text"), UiFactory::UiText("TowerWarning"));
    ASSERT_TRUE(Tap("TownDialogs/Safe/TowerDialog/Window/CancelButton"));
    driver.RunFor(0.5);
    EXPECT_FALSE(Director().TowerDialog->IsOpen());
    EXPECT_FALSE(Shown(banner));
    ASSERT_TRUE(Tap(tower));
    driver.RunFor(0.6);
    ASSERT_TRUE(Tap("TownDialogs/Safe/TowerDialog/Window/GoButton"));
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0].first, SceneName::Dungeon);
    ASSERT_NE(Team().DungeonRecord, nullptr);
    EXPECT_EQ(Team().DungeonRecord->Code, DungeonCode::Tower);
}

// The entry dialog tells the best clear level; the map marks clears of this run, counted from two.
TEST_F(TownScenario, TheMapAndTheDialogShowTheClears) {
    struct Case {
        int clearsThisRun;
        int clearLevel;
        bool marked;
        std::string count;
    };
    for (const Case& c : {Case{0, 0, false, ""}, Case{1, 5, true, ""}, Case{2, 7, true, "x2"}}) {
        SCOPED_TRACE(c.clearsThisRun);
        NewRun(0);
        for (int i = 0; i < c.clearsThisRun; ++i) Team().AddClearDungeon(DungeonCode::Plain);
        if (c.clearLevel) GameManager::PlayRecord()->SetClearLevel(DungeonCode::Plain, c.clearLevel);
        Enter();
        EXPECT_EQ(Shown(std::string(PLAIN) + "/Clear"), c.marked);
        EXPECT_EQ(TextOf(std::string(PLAIN) + "/ClearNum/Text"), c.count);
        EXPECT_EQ(TextOf(std::string(PLAIN) + "/Difficulty/Text"), "\u2605");
        ASSERT_TRUE(Tap(PLAIN));
        const std::string expected =
            c.clearLevel ? *database->LocalizeData.GetSystemLocalize("ClearDungeon", std::to_string(c.clearLevel))
                         : *database->LocalizeData.GetSystemLocalize("NoClearDungeon", "");
        EXPECT_EQ(TextOf("TownDialogs/Safe/DungeonDialog/Window/Info/Text"), expected);
        world.Clear();
        SetUp();
    }
}

// The map takes the tint of the selected difficulty; difficulty 0 keeps its drawn colours.
TEST_F(TownScenario, TheMapIsTintedByTheDifficulty) {
    struct Case {
        int difficulty;
        SDL_Color tint;
    };
    for (const Case& c : {Case{0, {255, 255, 255, 255}}, Case{1, {204, 255, 204, 255}},
                          Case{2, {255, 204, 204, 255}}, Case{3, {255, 128, 255, 255}}}) {
        SCOPED_TRACE(c.difficulty);
        GameManager::GameRecord()->SelectDifficulty = c.difficulty;
        NewRun(0);
        Enter();
        const SDL_Color got = Director().mapImage->color;
        EXPECT_EQ(got.r, c.tint.r);
        EXPECT_EQ(got.g, c.tint.g);
        EXPECT_EQ(got.b, c.tint.b);
        EXPECT_EQ(got.a, c.tint.a);
    }
}

// A dungeon left with monsters still on its floor (a relaunch on the way into a battle) goes on to
// that battle before anything else of the town.
TEST_F(TownScenario, MonstersStillPendingLeadToTheBattle) {
    NewRun(100);
    Team().SetStartDungeon(DungeonCode::Plain);
    const std::vector<std::string> two{"FieldSlime", "Crow"};
    Team().DungeonRecord->SetNormalBattle(&two);
    Team().TeamStatus = TeamStatusCode::Town;
    Enter();
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], std::make_pair(SceneName::Battle, TransitionMode::Normal));
    EXPECT_NE(Team().BattleRecord, nullptr);
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Battle);
    // The town behind the closing curtain takes no more orders.
    ASSERT_TRUE(Tap(PLAIN));
    ASSERT_TRUE(Tap(INN));
    driver.RunFor(0.5);
    EXPECT_FALSE(Director().DungeonDialog->IsOpen());
    EXPECT_EQ(Team().GetMoney(), 100);
    EXPECT_EQ(curtainScenes.size(), 1u);
}

// Walking off the last floor of the Plain opens the town: the run stands there, the map marks the
// clear, the next dungeon of the chain appears with a job released for it, and the entry dialog
// tells the clear's level.
TEST_F(TownScenario, TheClearOfADungeonArrivesInTheTown) {
    loadOnCurtain = true;
    NewRun(0);
    Team().SetStartDungeon(DungeonCode::Plain);
    const DungeonParams* plain = database->DungeonData.GetDungeonParams(DungeonCode::Plain);
    for (int i = 0; i < plain->FloorNum; ++i) Team().AddProgress();
    Team().FoodBag = 5;
    Team().TeamStatus = TeamStatusCode::Dungeon;
    world.LoadSceneImmediately(ToString(SceneName::Dungeon));
    driver.Step(1);
    ASSERT_NE(DungeonDirector::Instance, nullptr);
    ASSERT_TRUE(Tap("DungeonCanvas/Safe/ButtonForward"));
    ASSERT_TRUE(driver.StepUntil([] { return TownDirector::Instance != nullptr; }, 5));
    driver.RunFor(0.5);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], std::make_pair(SceneName::Town, TransitionMode::Normal));
    EXPECT_EQ(Team().TeamStatus, TeamStatusCode::Town);
    EXPECT_TRUE(Shown(std::string(PLAIN) + "/Clear"));
    EXPECT_EQ(TextOf(PricePath("Inn")), "50G");

    EXPECT_EQ(GameManager::PlayRecord()->GetClearLevel(DungeonCode::Plain), Team().StartLevel);
    ASSERT_NE(plain->NextCode, DungeonCode::None);
    EXPECT_TRUE(Shown("TownCanvas/Safe/Map/Dungeon" + ToString(plain->NextCode)));
    // The job the discovery released is announced, and the map answers once it is read.
    auto* job = world.FindObjectOfType<CanvasDialogController>();
    ASSERT_NE(job, nullptr);
    job->ButtonClose();
    driver.RunFor(0.5);
    EXPECT_EQ(GameManager::PlayRecord()->NewJob, JobCode::None);
    ASSERT_TRUE(Tap(PLAIN));
    EXPECT_EQ(TextOf("TownDialogs/Safe/DungeonDialog/Window/Info/Text"),
              *database->LocalizeData.GetSystemLocalize("ClearDungeon", std::to_string(Team().StartLevel)));
}

// Once the Waterfall has been found, the town asks for a review, after any job announcement; either
// answer is kept, and only the review opens the store page.
TEST_F(TownScenario, TheReviewRequestComesOnceAndKeepsTheAnswer) {
    struct Case {
        const char* button;
        int review;
        std::vector<std::string> urls;
    };
    for (const Case& c : {Case{REVIEW, 1, {config::STORE_URL}}, Case{REVIEW_CANCEL, 2, {}}}) {
        SCOPED_TRACE(c.button);
        NewRun(0);
        PlayRecord& play = *GameManager::PlayRecord();
        play.DiscoverDungeons.push_back(DungeonCode::Waterfall);
        play.NewJob = JobCode::Hunter;
        Enter();
        driver.RunFor(0.5);
        EXPECT_FALSE(Director().ReviewDialog->IsOpen()) << "the job comes first";
        auto* job = world.FindObjectOfType<CanvasDialogController>();
        ASSERT_NE(job, nullptr);
        job->ButtonClose();
        driver.RunFor(0.5);
        ASSERT_TRUE(Director().ReviewDialog->IsOpen());
        ASSERT_TRUE(Tap(c.button));
        driver.RunFor(0.5);
        EXPECT_FALSE(Director().ReviewDialog->IsOpen());
        EXPECT_EQ(GameManager::GameRecord()->Review, c.review);
        EXPECT_EQ(openedUrls, c.urls);
        Enter();
        driver.RunFor(0.5);
        EXPECT_FALSE(Director().ReviewDialog->IsOpen()) << "asked once";
        world.Clear();
        openedUrls.clear();
        SetUp();
    }
    // Before the Waterfall is found nobody is asked.
    NewRun(0);
    Enter();
    driver.RunFor(0.5);
    EXPECT_FALSE(Director().ReviewDialog->IsOpen());
}

// The bot pays for what it can afford now and then and in the end sets out for a dungeon.
TEST_F(TownScenario, TheBotUsesServicesItCanAffordAndEntersADungeon) {
    bool paidForAService = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        NewRun(160);
        // A released job is announced first: the bot reads it like a player before moving on.
        GameManager::PlayRecord()->NewJob = JobCode::Hunter;
        Enter();
        engine::Random::InitState(seed);
        for (int move = 0; move < 60 && curtainScenes.empty(); ++move) {
            if (!PanelBots::Move()) TownBot::Move();
            driver.RunFor(0.4);
            ASSERT_GE(Team().GetMoney(), 0);
        }
        ASSERT_EQ(curtainScenes.size(), 1u);
        EXPECT_EQ(curtainScenes[0].first, SceneName::Dungeon);
        EXPECT_EQ(Team().DungeonRecord->Code, DungeonCode::Plain);
        paidForAService = paidForAService || Team().GetMoney() < 160;
        world.Clear();
        curtainScenes.clear();
        SetUp();
    }
    EXPECT_TRUE(paidForAService) << "four visits with money, and not one service";
}

// The town, its dungeon dialog, the shop and the review request, in both languages; the pictures go
// to TOWN_SHOTS_DIR when set (for looking at them), else to the test's temporary folder.
TEST_F(TownScenario, ScreensInBothLanguages) {
    TempDir temp;
    auto shot = [&](const std::string& name) {
        // The backdrop and the status bar are drawn.
        testing::TakeAndCheckShot(driver, "TOWN_SHOTS_DIR", temp, name,
                                  {{{0, 600, 720, 80}, 10}, {{0, 20, 720, 140}, 10}});
    };
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        SCOPED_TRACE(lang);
        manager->SystemJapanese = japanese;
        NewRun(260);
        Team().AddClearDungeon(DungeonCode::Plain);
        Team().AddClearDungeon(DungeonCode::Plain);
        GameManager::PlayRecord()->SetClearLevel(DungeonCode::Plain, 4);
        // The whole chain found, so the map shows all nine dungeons at once.
        for (const DungeonParams& params : database->DungeonData.DungeonList)
            GameManager::PlayRecord()->AddDiscoverField(params.Code);
        GameManager::PlayRecord()->NewJob = JobCode::None;
        GameManager::GameRecord()->Review = 2;  // the review request has its own picture below
        Enter();
        driver.RunFor(1);
        for (ButtonDungeonController* button : Director().ButtonDungeon)
            EXPECT_TRUE(button->gameObject().activeInHierarchy()) << ToString(button->DungeonCode);
        shot("town_" + lang);
        ASSERT_TRUE(Tap(PLAIN));
        driver.RunFor(0.5);
        shot("town_" + lang + "_dungeon");
        ASSERT_TRUE(Tap("TownDialogs/Safe/DungeonDialog/Window/CancelButton"));
        driver.RunFor(0.5);
        ASSERT_TRUE(Tap("TownCanvas/Safe/Map/DungeonTower"));
        driver.RunFor(0.8);
        shot("town_" + lang + "_tower");
        ASSERT_TRUE(Tap("TownDialogs/Safe/TowerDialog/Window/CancelButton"));
        driver.RunFor(0.5);
        ASSERT_TRUE(Tap(SHOP));
        driver.RunFor(0.8);
        shot("town_" + lang + "_shop");
        world.Clear();
        SetUp();
        manager->SystemJapanese = japanese;
        NewRun(0);
        GameManager::PlayRecord()->DiscoverDungeons.push_back(DungeonCode::Waterfall);
        Enter();
        driver.RunFor(0.8);
        shot("town_" + lang + "_review");
        world.Clear();
        SetUp();
    }
}

}  // namespace
}  // namespace game::scenario
