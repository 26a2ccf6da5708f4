// The real preparation scene with the shipped content, headless, driven by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/data/PrefabData.h"
#include "game/records/DeckRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/ReadyBot.h"
#include "game/scenes/ReadyDirector.h"
#include "game/scenes/ReadyScene.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/IconController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"
#include "tests/support/CallbackStage.h"
#include "tests/support/ShotCheck.h"
#include "tests/support/TempDir.h"
#include "ShippedAtlas.h"

namespace game::scenario {

namespace {

// These paths come from the bot, so the tests and the bot press the same buttons.
constexpr const char* NEXT = ReadyBot::NEXT;
constexpr const char* START = ReadyBot::START;
constexpr const char* TAKEOUT_START = ReadyBot::TAKEOUT_START;
constexpr const char* CHECK_GO = ReadyBot::CHECK_GO;
constexpr const char* CHECK_CANCEL = "ReadyCanvas/Check/Window/CancelButton";
// Lies in the card information panel, so a card has to be tapped before this path can be found.
constexpr const char* MARK = "SkillInfo/Window/Takeout/TakeoutButton";

// Holds the preparation scene together with the records it reads and writes. Scene changes are
// recorded with their transition instead of being carried out, so the page can still be inspected
// after the start was pressed. The records outlive a reload of the scene, which is how a later
// visit is played.
class ReadyScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        RecordHooks::Reset();
        database = InstallShippedContent();
        ASSERT_TRUE(database);
        manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
        manager->SetDatabase(database);
        // Several tests compare against English literals such as the slot counter, so the language
        // is fixed here.
        manager->SystemJapanese = false;
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        stage = &testing::InstallCallbackStage(*manager);
        stage->OnCurtain = [this](SceneName scene, TransitionMode mode) {
            curtains.emplace_back(scene, mode);
        };
        RegisterReadyScene(world);
        // The title resets the run before the preparation opens.
        GameManager::TeamRecord()->Init();
    }
    // Scene objects go first, while the templates and the database are still in place.
    void TearDown() override {
        world.Clear();
        RecordHooks::Reset();
        PrefabData::ClearTemplates();
        DatabaseOperator::SetCurrent(nullptr);
        engine::Debug::SetConsoleEnabled(true);
    }
    // May be called several times in one test. Each call opens a new copy of the page on the
    // current records, so whatever the page should show on opening must be written before it.
    void Enter() {
        // The town is another scene's work; the curtain towards it is caught by the stage.
        if (townBuilt)
            world.RegisterScene(ToString(SceneName::Town),
                                [](engine::World& w) { w.CreateObject("TownStandIn"); });
        world.LoadSceneImmediately(ToString(SceneName::Ready));
        // The director and its page need a couple of frames to start before they are read.
        driver.Step(2);
        ASSERT_NE(Director(), nullptr);
    }
    // Looked up on each use, because each Enter replaces the director. A pointer kept across two
    // visits would dangle.
    ReadyDirector* Director() const { return world.FindObjectOfType<ReadyDirector>(); }
    // Goes through the manager each time, so it follows a record that a test has swapped in.
    PlayRecord& Play() const { return *GameManager::PlayRecord(); }
    // A wrong path yields a visible placeholder, so the comparison fails with a readable message.
    std::string TextAt(const std::string& path) const { return driver.ReadText(path).value_or("<missing>"); }
    // A failed tap ends this helper but not the calling test, which goes on and may report more
    // failures. The wait gives dialogs time to open or close.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path)) << path << ": " << driver.lastError();
        driver.RunFor(0.4);
    }
    // For targets without a fixed path, such as the cards laid out in a grid.
    void TapObject(engine::GameObject* target) {
        ASSERT_TRUE(PanelBots::Tap(target));
        driver.RunFor(0.4);
    }
    /// Previous-run cards offered for taking along, with `slots` take-out slots bought.
    void OfferTakeouts(int slots, std::initializer_list<const char*> ids) {
        // Both halves are needed for the take-out dialog to open: slots to fill and cards to fill
        // them with.
        Play().BaseTakeOut = slots;
        for (const char* id : ids) Play().TakeOutSkills.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
    }
    // A dialog that does not exist counts as closed.
    bool Open(const AnimatedDialog* dialog) const { return dialog && dialog->IsOpen(); }

    // The event system and the driver refer to the objects declared before them, so this order
    // must stay.
    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    testing::CallbackStage* stage = nullptr;
    std::vector<std::pair<SceneName, TransitionMode>> curtains;
    // Read by Enter, so a test that wants no town must clear it before its first visit. Clearing
    // it later would not unregister the scene.
    bool townBuilt = true;
};

TEST_F(ReadyScenario, TheJobPageShowsTheSelectedJobAndItsStartingCards) {
    Enter();
    // A fresh record has the Blacksmith selected.
    const JobParams* job = database->JobData.GetJobParams(JobCode::Blacksmith);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(TextAt("ReadyCanvas/Safe/JobPage/JobInfo/JobName/Text"), job->GetName());
    EXPECT_EQ(TextAt("ReadyCanvas/Safe/JobPage/JobInfo/Info/Text"), job->GetInfo());
    EXPECT_EQ(Director()->JobIcon->sprite, UiFactory::GetSprite(job->Icon));
    EXPECT_EQ(Director()->SymbolImage->sprite, UiFactory::GetSprite(job->Symbol));
    // The released job's icon is lit, a locked one keeps its silhouette.
    EXPECT_EQ(Director()->JobIcons[0]->GetIconImage()->color.r, 255);
    EXPECT_LT(Director()->JobIcons[3]->GetIconImage()->color.r, 255);
    // The frame sits on the selected icon.
    EXPECT_EQ(Director()->SelectObject->transform().parent(),
              &Director()->JobIcons[0]->GetIconImage()->transform());

    // Collects whether at least one starting card uses arrows or material. The two point displays
    // must be visible in just those cases.
    bool arrow = false, material = false;
    for (size_t i = 0; i < Director()->SkillCards.size(); ++i) {
        SCOPED_TRACE(i);
        ButtonCardController* card = Director()->SkillCards[i];
        // The page has a fixed row of card places, and those beyond the job's skills must be
        // switched off.
        ASSERT_EQ(card->gameObject().activeSelf(), i < job->Skills.size());
        if (i >= job->Skills.size()) continue;
        // Built from the same id as the card on the page, so the point costs are worked out by the
        // game's own rules.
        SkillRecord shown(job->Skills[i], 1, 0, 0);
        arrow = arrow || shown.GetArrowPoint() > 0;
        material = material || shown.GetMaterialPoint() > 0;
    }
    EXPECT_EQ(Director()->APInfoObject->activeSelf(), arrow);
    EXPECT_EQ(Director()->MPInfoObject->activeSelf(), material);

    // A starting card opens its information without any action to take.
    TapObject(&Director()->SkillCards[0]->gameObject());
    auto* info = world.FindObjectOfType<CanvasSkillInfoController>();
    ASSERT_NE(info, nullptr);
    // The same panel offers the marking button for cards of a previous run, and a starting card
    // must not get it.
    EXPECT_FALSE(info->TakeoutObject->activeSelf());
}

TEST_F(ReadyScenario, ALockedJobKeepsTheSelection) {
    Enter();
    // The fourth job is still locked in a fresh record, so the tap must leave both the record and
    // the page's index alone.
    Tap("ReadyCanvas/Safe/JobPage/Jobs/Job3");
    EXPECT_EQ(Play().SelectJobCode, JobCode::Blacksmith);
    EXPECT_EQ(Director()->selectNo, 0);
    // A job the tables do not describe is refused even with every job switched free.
    auto& described = database->JobData.JobList;
    // Takes the Hunter out of the loaded tables while his icon stays on the page.
    described.erase(std::remove_if(described.begin(), described.end(),
                                   [](const JobParams& job) { return job.Code == JobCode::Hunter; }),
                    described.end());
    manager->Cheat.IsDebug = true;
    manager->Cheat.fullJob = true;
    Tap("ReadyCanvas/Safe/JobPage/Jobs/Job3");
    EXPECT_EQ(Play().SelectJobCode, JobCode::Blacksmith);
    // Tapping the job that is already selected must not change it either.
    Tap("ReadyCanvas/Safe/JobPage/Jobs/Job0");
    EXPECT_EQ(Play().SelectJobCode, JobCode::Blacksmith);
}

TEST_F(ReadyScenario, UpgradesCostWhatThePlayRecordAsksAndTooLittleFameChangesNothing) {
    // Tells which field of the play record a case prepares and reads back.
    enum Kind { Spec, Food, Takeout };
    struct Case {
        const char* name;
        // Index of the upgrade row: the cases use 0, 3 and 9 for abilities, 10 for food and 11 for
        // carry-over slots.
        int row;
        Kind kind;
        int before;  // the value bought so far
        int fame;
        int after;
        // The price of the next step, shown after the tap. With three slots bought there is no
        // next step and dashes take its place.
        const char* costAfter;
        int fameAfter;
    } cases[] = {
        {"first Brawn point", 0, Spec, 1, 1, 2, "1P", 0},
        {"Vitality 3 costs 2, one short", 3, Spec, 3, 1, 3, "2P", 1},
        {"Fortune 6 costs 3", 9, Spec, 6, 5, 7, "4P", 2},
        {"food 150 costs 51", 10, Food, 150, 60, 151, "52P", 9},
        {"food 100 without fame", 10, Food, 100, 0, 100, "1P", 0},
        {"first slot costs 100", 11, Takeout, 0, 100, 1, "300P", 0},
        {"third slot costs 500", 11, Takeout, 2, 500, 3, "---P", 0},
        {"no fourth slot", 11, Takeout, 3, 1000, 3, "---P", 1000},
    };
    // Two cases traced: at Fortune 6 the price is 3, so 5 fame leaves 2, the value becomes 7 and
    // the next step shows 4P. At Vitality 3 the price is 2, so with 1 fame the value, the fame and
    // the price all stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record per case, or the fame and upgrades of the case before would add to this
        // one.
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        GameManager::TeamRecord()->Init();
        // Written straight into the record, so a case can start at any level without buying its
        // way up.
        if (c.kind == Spec) Play().BaseSpecs[static_cast<size_t>(c.row)].Spec = c.before;
        if (c.kind == Food) Play().BaseFood = c.before;
        if (c.kind == Takeout) Play().BaseTakeOut = c.before;
        // Has to precede Enter, like the values above, so the page opens with them.
        Play().AddFame(c.fame);
        Enter();
        Tap(NEXT);
        const std::string row = std::string(ReadyBot::ROWS) + std::to_string(c.row);
        // Checked before the tap to show that the page took the prepared value from the record.
        EXPECT_EQ(TextAt(row + "/Value/Text"), std::to_string(c.before));
        Tap(row);
        const int value = c.kind == Spec   ? Play().BaseSpecs[static_cast<size_t>(c.row)].Spec
                          : c.kind == Food ? Play().BaseFood
                                           : Play().BaseTakeOut;
        // The record and the labels are compared separately, since a purchase could reach one and
        // miss the other.
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(Play().GetFame(), c.fameAfter);
        EXPECT_EQ(TextAt(row + "/Value/Text"), std::to_string(c.after));
        EXPECT_EQ(TextAt(row + "/Cost/Text"), c.costAfter);
        EXPECT_EQ(TextAt("ReadyCanvas/Safe/SpecPage/Fame/Value/Text"), std::to_string(c.fameAfter));
    }
}

TEST_F(ReadyScenario, BoughtUpgradesAndTheFameLeftAreKeptForTheNextVisit) {
    Play().AddFame(10);
    Enter();
    Tap(NEXT);
    Tap(std::string(ReadyBot::ROWS) + "5");   // Agility 1 -> 2 for 1
    Tap(std::string(ReadyBot::ROWS) + "10");  // food 100 -> 101 for 1
    Tap("ReadyCanvas/Safe/SpecPage/BackButton");
    EXPECT_TRUE(Director()->JobObject->activeSelf());
    EXPECT_FALSE(Director()->SpecObject->activeSelf());
    // The second visit builds the page again from the same record, so the values below cannot be
    // left over from the old labels.
    Enter();
    Tap(NEXT);
    EXPECT_EQ(TextAt(std::string(ReadyBot::ROWS) + "5/Value/Text"), "2");
    EXPECT_EQ(TextAt(std::string(ReadyBot::ROWS) + "10/Value/Text"), "101");
    // 10 fame less the two purchases at 1 each.
    EXPECT_EQ(TextAt("ReadyCanvas/Safe/SpecPage/Fame/Value/Text"), "8");
    // The run that starts now has the food bought.
    Tap(START);
    // No cards are offered here, so the start button begins the run at once and the team gets the
    // 101 food bought.
    EXPECT_EQ(GameManager::TeamRecord()->GetFood(), 101);
}

TEST_F(ReadyScenario, BackLeadsToTheTitle) {
    Enter();
    Tap("ReadyCanvas/Safe/JobPage/BackButton");
    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_EQ(curtains[0].first, SceneName::Title);
    // The transition is recorded with the scene, so the way out is checked as well as the target.
    EXPECT_EQ(curtains[0].second, TransitionMode::Normal);
}

TEST_F(ReadyScenario, WithNothingToTakeAlongStartGoesStraightToTown) {
    // Each case lacks one of the two things the dialog needs, which shows that either lack is
    // enough to skip it.
    struct Case {
        const char* name;
        int slots;
        bool offered;
    } cases[] = {{"no slot bought", 0, true}, {"no cards from a previous run", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by both cases, and the first one's curtain would spoil the count
        // of the second.
        curtains.clear();
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        GameManager::TeamRecord()->Init();
        if (c.offered)
            OfferTakeouts(c.slots, {"HeavySmash"});
        else
            Play().BaseTakeOut = c.slots;
        Enter();
        Tap(NEXT);
        Tap(START);
        // The page can still be asked, because the recorded curtain did not replace the scene.
        EXPECT_FALSE(Open(Director()->_takeoutDialog));
        ASSERT_EQ(curtains.size(), 1u);
        EXPECT_EQ(curtains[0].first, SceneName::Town);
        EXPECT_EQ(curtains[0].second, TransitionMode::Normal);
    }
}

TEST_F(ReadyScenario, MarkedCardsArriveInTheNewHerosDeckAndFreeSlotsAreConfirmed) {
    // Three cards for two slots, so one mark leaves a slot free and there are unmarked cards to
    // look for later.
    OfferTakeouts(2, {"HeavySmash", "Temper", "RivetShot"});
    // Money from before, which the start of the new run must wipe.
    GameManager::TeamRecord()->AddMoney(500);
    Enter();
    Tap(NEXT);
    Tap(START);
    ASSERT_TRUE(Open(Director()->_takeoutDialog));
    // Stops the test here if the grid is short, because the second child is used below.
    ASSERT_EQ(Director()->GridLayoutGroup->children().size(), 3u);
    EXPECT_EQ(TextAt("ReadyCanvas/Takeout/Window/Count/Text"), "Carry-over slots left: 2");

    // Mark the second card through its information panel.
    TapObject(&Director()->GridLayoutGroup->children()[1]->gameObject());
    Tap(MARK);
    EXPECT_TRUE(Play().TakeOutSkills[1]->IsTakeout());
    EXPECT_EQ(TextAt("ReadyCanvas/Takeout/Window/Count/Text"), "Carry-over slots left: 1");

    // One slot is still free: the start asks, and cancelling stays on the page.
    Tap(TAKEOUT_START);
    ASSERT_TRUE(Open(Director()->_checkAnimated));
    Tap(CHECK_CANCEL);
    EXPECT_FALSE(Open(Director()->_checkAnimated));
    EXPECT_TRUE(curtains.empty());
    // Asks again after the cancel, and this time the confirmation goes through.
    Tap(TAKEOUT_START);
    Tap(CHECK_GO);

    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_EQ(curtains[0].first, SceneName::Town);
    TeamRecord& team = *GameManager::TeamRecord();
    EXPECT_EQ(team.GetMoney(), 0);
    // The run begins with the food of the upgrade page, not with what the team had.
    EXPECT_EQ(team.GetFood(), Play().BaseFood);
    const auto& deck = team.HeroRecord->DeckRecord().SkillList;
    const size_t starting = database->JobData.GetJobParams(JobCode::Blacksmith)->Skills.size();
    // The job's own cards come first, and the one marked card is added behind them.
    ASSERT_EQ(deck.size(), starting + 1);
    // Compares pointers: the deck holds the very record that was marked and not a new card of the
    // same kind.
    EXPECT_EQ(deck.back(), Play().TakeOutSkills[1]);
    // The mark has done its work and must be gone once the card is in the deck.
    EXPECT_FALSE(deck.back()->IsTakeout());
    // Also counted by pointer, so a starting card with the same id would not be mistaken for an
    // unmarked one.
    for (size_t i : {size_t{0}, size_t{2}})
        EXPECT_EQ(std::count(deck.begin(), deck.end(), Play().TakeOutSkills[i]), 0) << i;
}

TEST_F(ReadyScenario, WithEverySlotUsedTheStartAsksNothing) {
    OfferTakeouts(2, {"HeavySmash", "Temper", "RivetShot"});
    // Marked in the records before the page opens, so the counter must include marks it did not
    // see being made: 2 slots less 2 marks leaves 0.
    Play().TakeOutSkills[0]->SetIsTakeout(true);
    Play().TakeOutSkills[2]->SetIsTakeout(true);
    Enter();
    Tap(NEXT);
    Tap(START);
    EXPECT_EQ(TextAt("ReadyCanvas/Takeout/Window/Count/Text"), "Carry-over slots left: 0");
    Tap(TAKEOUT_START);
    EXPECT_FALSE(Open(Director()->_checkAnimated));
    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_EQ(curtains[0].first, SceneName::Town);
    // Both marked cards were added to the job's starting ones.
    EXPECT_EQ(GameManager::TeamRecord()->HeroRecord->DeckRecord().SkillList.size(),
              database->JobData.GetJobParams(JobCode::Blacksmith)->Skills.size() + 2);
}

TEST_F(ReadyScenario, WithoutATownThePlayerIsToldAndNothingIsReset) {
    townBuilt = false;
    OfferTakeouts(1, {"HeavySmash"});
    // The only slot is used, so no question about free slots comes between the start and the
    // missing town.
    Play().TakeOutSkills[0]->SetIsTakeout(true);
    GameManager::TeamRecord()->AddMoney(30);
    Enter();
    Tap(NEXT);
    Tap(START);
    Tap(TAKEOUT_START);
    EXPECT_TRUE(curtains.empty());
    auto* message = world.FindObjectOfType<CanvasDialogController>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->InfoText->text(),
              *database->LocalizeData.GetSystemLocalize("TownNotOpen", std::nullopt));
    // The mark and the money would both be lost in a reset, so finding them unchanged shows that
    // the new run was not begun.
    EXPECT_TRUE(Play().TakeOutSkills[0]->IsTakeout());
    EXPECT_EQ(GameManager::TeamRecord()->GetMoney(), 30);
    // The page must not count itself as leaving when no scene change follows.
    EXPECT_FALSE(Director()->IsLeaving());
}

TEST_F(ReadyScenario, TheBotTapsItsWayIntoTheTown) {
    OfferTakeouts(1, {"HeavySmash", "Temper"});
    Play().AddFame(40);
    Enter();
    // Stops at the first curtain, or after 60 moves of 0.4 seconds, which is 24 game seconds.
    for (int move = 0; move < 60 && curtains.empty(); ++move) {
        ReadyBot::Move();
        driver.RunFor(0.4);
    }
    ASSERT_EQ(curtains.size(), 1u);
    EXPECT_EQ(curtains[0].first, SceneName::Town);
}

TEST_F(ReadyScenario, ScreensInBothLanguages) {
    TempDir temp;
    OfferTakeouts(2, {"HeavySmash", "Temper", "RivetShot", "Quench", "IronGuard", "HammerBlow"});
    Play().AddFame(123);
    // Each picture is checked in two bands, one at the top and one at the bottom of the screen.
    auto shot = [&](const std::string& name) {
        testing::TakeAndCheckShot(driver, "READY_SHOTS_DIR", temp, name,
                                  {{{0, 0, 720, 400}, 20}, {{0, 880, 720, 400}, 20}});
    };
    for (bool japanese : {true, false}) {
        const std::string lang = japanese ? "ja" : "en";
        manager->SystemJapanese = japanese;
        // The first pass ends with this card marked, so the mark is removed for both languages to
        // start alike.
        Play().TakeOutSkills[0]->SetIsTakeout(false);
        Enter();
        shot("ready_job_" + lang);
        Tap(NEXT);
        shot("ready_upgrades_" + lang);
        Tap(START);
        ASSERT_TRUE(Open(Director()->_takeoutDialog));
        // The mark is set behind the page's back, so the list has to be drawn again before the
        // shot.
        Play().TakeOutSkills[0]->SetIsTakeout(true);
        Director()->ShowSkillList();
        driver.Step(1);
        shot("ready_takeout_" + lang);
        // One mark for two slots leaves one free, which is what makes the confirmation open for
        // the last picture.
        Tap(TAKEOUT_START);
        shot("ready_check_" + lang);
    }
}

}  // namespace

}  // namespace game::scenario
