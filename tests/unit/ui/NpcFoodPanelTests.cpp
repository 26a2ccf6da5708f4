/*
 * Plays the NPC and food panels through taps on their buttons and checks the money, food, sounds
 * and callbacks that follow. Both fixtures build on EventPanelFixture, which loads a saved run,
 * and then set known starting amounts. Their Open helpers create a panel, register callbacks that
 * count into the fixture, and wait 0.4 s so that it can take taps. Services that need the skill
 * engine or the adverts call WithSkillEngine or WithAds before the tap that uses them.
 */
#include <gtest/gtest.h>

#include <string>

#include "EventPanelFixture.h"
#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/io/Platform.h"
#include "engine/ui/Image.h"
#include "game/ui/UiFactory.h"
#include "game/audio_ads/AdsManager.h"
#include "game/battle/SkillDirector.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/RecordHooks.h"
#include "game/ui/CanvasFoodController.h"
#include "game/ui/CanvasNpcController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/EventPanelPrefabs.h"
#include "game/ui/PanelBots.h"

using namespace engine;
using game::NpcCode;

namespace {

const char* ACCEPT = "NpcPanel/Window/AcceptButton";
const char* LEAVE = "NpcPanel/Window/LeaveButton";
const char* COST = "NpcPanel/Window/Cost/Price/Text";

class NpcPanelTest : public uitest::EventPanelFixture {
  protected:
    void SetUp() override {
        EventPanelFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // code below could use a null team.
        if (HasFatalFailure()) return;
        // Resetting the costs fixes the healer's first price at 50, which the amounts in the tests
        // rely on.
        team->ResetCost();
        team->Money = 500;
    }
    void TearDown() override { game::RecordHooks::Reset(); }
    // The component supplies the UseSkill hook that paid services are delivered through; TearDown
    // clears it again.
    void WithSkillEngine() { GameObject::Create("Skills")->AddComponent<game::SkillDirector>(); }
    game::CanvasNpcController* Open(NpcCode code) {
        // The field's record must name the NPC before the panel opens, since the tests check
        // whether the panel clears it or leaves it.
        team->DungeonRecord->NpcID = code;
        GameObject* root = game::CreateNpcPanel();
        auto* npc = root->GetComponent<game::CanvasNpcController>();
        npc->SetNpc(
            code, [this] { ++started; },
            [this] {
                ++closed;
                // The NPC is noted inside the callback to prove order: None here means the record
                // was cleared before the close action ran.
                npcAtClose = team->DungeonRecord->NpcID;
            });
        scene.driver.RunFor(0.4);
        return npc;
    }
    std::string Price(int gold) {
        return scene.database->LocalizeData.GetSystemLocalize("NpcCost", std::to_string(gold)).value_or("?");
    }
    int started = 0;
    int closed = 0;
    // Starts at a value other than None, so a callback that did not run cannot look like a cleared
    // NPC.
    NpcCode npcAtClose = NpcCode::Trade;
};

TEST_F(NpcPanelTest, ShowsTheNpcsCaptionTextPictureAndPrice) {
    auto* npc = Open(NpcCode::Recovery);
    const auto* row = scene.database->NpcData.GetParams(NpcCode::Recovery);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextAt("NpcPanel/Window/Caption/Text"), row->Caption());
    EXPECT_EQ(TextAt("NpcPanel/Window/Info/Text"), row->Info());
    EXPECT_EQ(TextAt(COST), Price(50));
    EXPECT_NE(npc->NpcImage->sprite, nullptr);
    for (const auto& w : scene.Warnings()) ADD_FAILURE() << w;
}

// The price grows by 50 with each stay: 500 - 50 = 450, then 450 - 100 = 350, and the third stay
// would cost 150.
TEST_F(NpcPanelTest, TheHealerCanBeBoughtAgainAtARisingPriceAndStays) {
    WithSkillEngine();
    auto* npc = Open(NpcCode::Recovery);
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(team->Money, 450);
    EXPECT_EQ(TextAt(COST), Price(100));
    EXPECT_EQ(npc->ShownCost(), 100);
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(team->Money, 350);
    EXPECT_EQ(TextAt(COST), Price(150));
    EXPECT_EQ(team->DungeonRecord->NpcID, NpcCode::Recovery);
    EXPECT_EQ(closed, 0);
    // Clip returns null when the sound clips are not built, and the sound check is then skipped.
    if (Clip(game::SECode::Trade)) EXPECT_EQ(LastClip(), Clip(game::SECode::Trade));
}

TEST_F(NpcPanelTest, WithoutTheMoneyOrTheSkillEngineNothingIsPaid) {
    team->Money = 40;
    WithSkillEngine();
    Open(NpcCode::Recovery);
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(team->Money, 40);
    EXPECT_EQ(TextAt(COST), Price(50));
    if (Clip(game::SECode::Trade)) EXPECT_EQ(LastClip(), game::SoundManager::Instance()->ErrorClip);

    // Enough money but no engine to deliver the stay: refused the same way.
    GameObject::Destroy(GameObject::Find("Skills"));
    // The destroyed engine needs a frame to go and take its hook with it. The assertion below
    // confirms that before the second refusal is tried.
    scene.driver.Step(1);
    ASSERT_FALSE(game::RecordHooks::Get().UseSkill);
    team->Money = 400;
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(team->Money, 400);
    // A refused purchase must not raise the price either.
    EXPECT_EQ(team->GetCost(NpcCode::Recovery), 50);
    EXPECT_EQ(team->DungeonRecord->NpcID, NpcCode::Recovery);
}

TEST_F(NpcPanelTest, DecliningSendsTheNpcAwayBeforeTheCloseActionRunsOnce) {
    Open(NpcCode::Levelup);
    ASSERT_TRUE(scene.driver.Tap(LEAVE));
    // The result of this second tap is ignored, since the panel is already closing. What matters
    // is that closed stays at 1.
    scene.driver.Tap(LEAVE);
    scene.driver.RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(npcAtClose, NpcCode::None);
    EXPECT_EQ(team->Money, 500);
    EXPECT_EQ(GameObject::Find("NpcPanel"), nullptr);
}

// Unlike the healer, this service closes the panel after one purchase and clears the NPC before
// the close action: 500 - 50 = 450.
TEST_F(NpcPanelTest, TheMinstrelIsAOneTimeServiceThatLeavesAfterwards) {
    WithSkillEngine();
    Open(NpcCode::Conditionup);
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(team->Money, 450);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(npcAtClose, NpcCode::None);
    scene.driver.RunFor(1.0);
    EXPECT_EQ(GameObject::Find("NpcPanel"), nullptr);
}

// No skill engine is set up, because this NPC only fills RewardStatus and calls the start action.
// The close action must not run, and the NPC remains in the record.
TEST_F(NpcPanelTest, TheTraderHandsOverItsOfferAndStaysOnTheField) {
    Open(NpcCode::Trade);
    ASSERT_TRUE(scene.driver.Tap(ACCEPT));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(team->DungeonRecord->NpcID, NpcCode::Trade);
    EXPECT_EQ(team->Money, 500);  // each item is paid when taken
    ASSERT_TRUE(team->RewardStatus);
    EXPECT_FALSE(team->RewardStatus->Items.empty());
    EXPECT_TRUE(team->RewardStatus->IsItemCost);
}

// Both services open the same deck list and differ only in its mode. Accepting one takes no money
// and needs no skill engine.
TEST_F(NpcPanelTest, TheFireKeeperOpensTheDeckToRemoveACardAndTheSmithToLevelOne) {
    for (auto [code, mode] : {std::pair{NpcCode::Remove, game::SkillInfoMode::Remove},
                              std::pair{NpcCode::Levelup, game::SkillInfoMode::Levelup}}) {
        auto* npc = Open(code);
        ASSERT_TRUE(scene.driver.Tap(ACCEPT));
        scene.driver.RunFor(0.4);
        GameObject* list = npc->OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetComponent<game::CanvasSkillListController>()->Mode(), mode);
        EXPECT_EQ(team->Money, 500);  // paid in the card's panel, not here
        ASSERT_TRUE(scene.driver.Tap("SkillList/Window/CloseButton"));
        scene.driver.RunFor(0.5);
        // Closing the list must clear the panel's reference to it and leave the panel usable, so
        // Leave can be tapped next.
        EXPECT_EQ(npc->OpenList(), nullptr);
        EXPECT_TRUE(Active(ACCEPT));
        ASSERT_TRUE(scene.driver.Tap(LEAVE));
        // The panel has to be gone before the next pass opens another under the same paths. The
        // counter runs across both passes, hence 2 at the end.
        scene.driver.RunFor(0.5);
    }
    EXPECT_EQ(closed, 2);
}

TEST_F(NpcPanelTest, TheBotDeclinesWhatItCannotPay) {
    game::RegisterEventPanelBots();
    team->Money = 0;
    Open(NpcCode::Conditionup);
    // Move reports whether a bot acted: true while the panel is open, false once it has closed.
    ASSERT_TRUE(game::PanelBots::Move());
    scene.driver.RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game::PanelBots::Move());
}

const char* AD = "FoodPanel/Window/Choices/AdButton";
const char* SKIP = "FoodPanel/Window/Choices/SkipButton";
const char* EAT = "FoodPanel/Window/Close/EatButton";

class FoodPanelTest : public uitest::EventPanelFixture {
  protected:
    void SetUp() override {
        EventPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        ads::MobileAds::Reset();
        Platform::SetInternetReachableOverride(true);
        // Known amounts make changes visible: food goes up from 5 when some is found, and a
        // restarted countdown moves FoodBag off 0.
        team->Food = 5;
        team->FoodBag = 0;
    }
    void TearDown() override {
        Platform::SetInternetReachableOverride(std::nullopt);
        ads::MobileAds::Reset();
    }
    // Starts the adverts and waits 1.6 s for them to initialise. Tests that leave this out have no
    // manager at all.
    void WithAds() {
        auto* manager = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        manager->StartAdsManager();
        scene.driver.RunFor(1.6);
        ASSERT_TRUE(manager->IsInit());
    }
    game::CanvasFoodController* Open() {
        GameObject* root = game::CreateFoodPanel();
        auto* food = root->GetComponent<game::CanvasFoodController>();
        food->SetFood([this] { ++closed; });
        scene.driver.RunFor(0.4);
        return food;
    }
    std::string System(const std::string& key, const std::string& arg) {
        return scene.database->LocalizeData.GetSystemLocalize(key, arg).value_or("?");
    }
    // The restart value may be anything from 5 to 9, so a range is checked. The starting 0 lies
    // outside it.
    void ExpectCountdownRestarted() {
        EXPECT_GE(team->FoodBag, 5);
        EXPECT_LE(team->FoodBag, 9);
    }
    int closed = 0;
};

TEST_F(FoodPanelTest, WatchingTheAdvertFindsFoodShowsItAndRestartsTheCountdown) {
    WithAds();
    auto* food = Open();
    ASSERT_TRUE(scene.driver.Tap(AD));
    EXPECT_TRUE(food->IsWaitingForAd());
    ASSERT_TRUE(scene.driver.StepUntil([&] { return Active(EAT); }, ads::MobileAds::Settings().countdown + 2));
    // FoundFood is an index shared by the picture list, the amount list and the text key, so its
    // range is checked before it is used.
    const int i = food->FoundFood();
    ASSERT_GE(i, 0);
    ASSERT_LT(i, static_cast<int>(food->_foods.size()));
    const int gained = food->_foodUps[i];
    EXPECT_GT(gained, 0);
    EXPECT_EQ(team->Food, 5 + gained);
    ExpectCountdownRestarted();
    EXPECT_EQ(TextAt("FoodPanel/Window/Info/Text"),
              System("Food" + std::to_string(i), "") + "\n" + System("Foodup", std::to_string(gained)));
    EXPECT_FALSE(Active(AD));
    EXPECT_FALSE(Active("FoodPanel/Window/BagSlot/Picture"));
    EXPECT_TRUE(Active("FoodPanel/Window/BagSlot/Food"));
    EXPECT_EQ(food->FoodImage->sprite, game::UiFactory::GetSprite(food->_foods[i]));
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(scene.driver.Tap(EAT));
    EXPECT_EQ(closed, 1);
    // The food was added when the advert ended; the Eat button only closes the panel and must not
    // add it again.
    EXPECT_EQ(team->Food, 5 + gained);
}

TEST_F(FoodPanelTest, AFailedAdvertTellsTheCodeGrantsNothingAndLetsThePlayerGoOn) {
    WithAds();
    // Set after the manager has initialised and before the tap, so only showing the advert fails.
    ads::MobileAds::Settings().failShows = true;
    auto* food = Open();
    ASSERT_TRUE(scene.driver.Tap(AD));
    ASSERT_TRUE(scene.driver.StepUntil([&] { return Active("MessageDialog"); }, 2.0));
    EXPECT_EQ(TextAt("MessageDialog/Window/Info/Text"),
              System("AdsError", std::to_string(ads::Simulation::SHOW_ERROR_CODE)));
    EXPECT_FALSE(food->IsWaitingForAd());
    EXPECT_EQ(team->Food, 5);
    // A failed advert must leave the countdown alone. It restarts only when the player then
    // chooses to go on.
    EXPECT_EQ(team->FoodBag, 0);
    scene.driver.RunFor(0.4);
    ASSERT_TRUE(scene.driver.Tap("MessageDialog/Window/CloseButton"));
    scene.driver.RunFor(0.5);
    // The choices are still there: going on without food restarts the countdown.
    ASSERT_TRUE(scene.driver.Tap(SKIP));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(team->Food, 5);
    ExpectCountdownRestarted();
}

// Nobody starts a manager here, so the tap must end in the message with code -1 within one frame
// and not leave the panel waiting.
TEST_F(FoodPanelTest, WithoutAnAdsManagerThePlayerIsToldAtOnce) {
    auto* food = Open();
    ASSERT_EQ(game::AdsManager::Instance(), nullptr);
    ASSERT_TRUE(scene.driver.Tap(AD));
    scene.driver.Step(1);
    EXPECT_TRUE(Active("MessageDialog"));
    EXPECT_EQ(TextAt("MessageDialog/Window/Info/Text"), System("AdsError", "-1"));
    EXPECT_FALSE(food->IsWaitingForAd());
    EXPECT_TRUE(Active(SKIP));
    EXPECT_EQ(team->Food, 5);
}

TEST_F(FoodPanelTest, GoingOnWithoutFoodRestartsTheCountdownAndGrantsNothing) {
    Open();
    ASSERT_TRUE(scene.driver.Tap(SKIP));
    // The second tap checks that going on twice still runs the close action once.
    scene.driver.Tap(SKIP);
    scene.driver.RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(team->Food, 5);
    ExpectCountdownRestarted();
    EXPECT_EQ(GameObject::Find("FoodPanel"), nullptr);
}

TEST_F(FoodPanelTest, TheBotLeavesThePanelEitherWay) {
    game::RegisterEventPanelBots();
    WithAds();
    Open();
    // The bot gets up to 40 moves, or 14 s of simulated time, and stops once the panel closes. It
    // may watch the advert or skip it, so the amount of food is not checked.
    for (int i = 0; i < 40 && closed == 0; ++i) {
        game::PanelBots::Move();
        scene.driver.RunFor(0.35);
    }
    EXPECT_EQ(closed, 1);
    ExpectCountdownRestarted();
}

}  // namespace
