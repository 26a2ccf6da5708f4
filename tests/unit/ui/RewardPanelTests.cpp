/*
 * Drives the panel that hands out a run's reward part by part, using taps by path in a simulated
 * scene. A test fills a reward record, and the fixture stores it in the team record and passes the
 * same object to the panel, so what was taken can be read from the reward, the hero and the team.
 * Taking or passing a part empties it in the reward and brings up the next; when nothing is left,
 * the run's reward is set to null, the close action runs and the panel goes. Advertisements come
 * from a simulated service that has to be loaded before a bonus can be earned. Warnings still in
 * the scene at the end fail the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/IDirector.h"
#include "game/core/InfoManager.h"
#include "game/data/PrefabData.h"
#include "game/records/DeckRecord.h"
#include "game/records/GameRules.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CanvasRewardController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/RewardPrefabs.h"
#include "game/ui/UiPrefabs.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::CanvasRewardController;
using game::EquipmentStatus;
using game::GameManager;
using game::RewardStatus;
using game::SkillRecord;
using game::SkillRecordPtr;

namespace {

constexpr const char* ROOT = "RewardPanel/Window/";

// The shown buttons whose caption is empty (a missing label).
void BlankButtons(const Transform& at, std::vector<std::string>& blank) {
    for (Transform* child : at.children()) {
        // Skipping an inactive child also skips what lies below it, so hidden parts of the panel
        // are not reported.
        if (!child->gameObject().activeInHierarchy()) continue;
        if (child->gameObject().name().find("Button") != std::string::npos)
            if (auto* text = child->gameObject().GetComponentInChildren<Text>();
                !text || text->text().empty())
                blank.push_back(child->gameObject().name());
        BlankButtons(*child, blank);
    }
}

// Stands in for the scene and counts how often the panel asks it to refresh. It has no status
// display to give, so the panel has to work with a null one.
class CountingDirector : public game::IDirector {
  public:
    void UpdataStatus() override { ++updates; }
    game::CanvasUnitStatusController* GetStatusController() override { return nullptr; }
    int updates = 0;
};

// A run of the shipped content with the panel's template registered and a simulated ads service whose
// advertisement can be made ready, fail to load or fail to show.
class RewardPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        game::RegisterUiPrefabs(scene.database->PrefabData, std::string(TEST_SOURCE_DIR) + "/../assets");
        ads::MobileAds::Reset();
        ads::MobileAds::Settings().countdown = 0.5;
        Platform::SetInternetReachableOverride(true);
        adsManager = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        hero = GameManager::HeroRecord();
        team = GameManager::TeamRecord();
        // An empty bag lets a test decide for itself whether taking an item fits or leads to the
        // swap list.
        hero->ItemList.clear();
        // Warnings from setting up are dropped here because teardown turns the remaining ones into
        // failures.
        scene.ClearWarnings();
    }
    void TearDown() override {
        // This puts a condition on each test of the fixture: it has to finish without leaving a
        // scene warning.
        for (const auto& w : scene.Warnings()) ADD_FAILURE() << "warning: " << w;
        Platform::SetInternetReachableOverride(std::nullopt);
        ads::MobileAds::Reset();
    }

    // Opens the panel as a scene director does: the catalogue's template, the run's own reward.
    CanvasRewardController* Open(std::shared_ptr<RewardStatus> reward) {
        // The team and the panel share one reward object, so a part taken in the panel is also
        // gone from what a save would store.
        team->RewardStatus = reward;
        game::PrefabFactory factory = game::PrefabData::GetTemplate(scene.database->PrefabData.RewardPrefab);
        EXPECT_TRUE(factory) << "no template answers to the catalogue's RewardPrefab";
        GameObject* root = factory ? factory(nullptr) : nullptr;
        auto* panel = root ? root->GetComponent<CanvasRewardController>() : nullptr;
        if (!panel) return nullptr;
        static_cast<game::IRewardPanel*>(panel)->SetReward(reward, &director, [this] { ++closes; });
        // Lets the first part appear, or an empty reward close, before the test looks.
        scene.driver.RunFor(0.3);
        return panel;
    }
    // Missing and hidden objects give the same answer.
    bool Shown(const std::string& path) const {
        GameObject* o = scene.driver.Find(std::string(ROOT) + path);
        return o && o->activeInHierarchy();
    }
    // A failed tap ends just this helper; the calling test carries on and reports its own failures
    // too.
    void Tap(const std::string& path) {
        ASSERT_TRUE(scene.driver.Tap(std::string(ROOT) + path)) << path << ": " << scene.driver.lastError();
        scene.driver.RunFor(0.1);
    }
    // The load needs simulated time, so readiness is checked after 1.6 seconds and not right after
    // the start.
    void LoadAdvert() {
        adsManager->StartAdsManager();
        scene.driver.RunFor(1.6);
        ASSERT_TRUE(adsManager->IsLoadedRewadad());
    }
    // Lets a shown advertisement play to its end.
    void WatchAdvert() { scene.driver.RunFor(ads::MobileAds::Settings().countdown + 0.3); }
    // Empty when no message dialog is open, which lets a test check that the player was told
    // nothing.
    std::optional<std::string> Message() const {
        return scene.driver.ReadText("MessageDialog/Window/Info/Text");
    }
    // The code is passed as text to fill the localized message, so the comparison holds in either
    // language.
    std::string AdsErrorText(int code) const {
        return scene.database->LocalizeData.GetSystemLocalize("AdsError", std::to_string(code)).value_or("?");
    }

    // Creates new records at level 1 in the given order. Position 1 in the list is therefore what
    // the second slot or card shows.
    static std::vector<SkillRecordPtr> Cards(std::initializer_list<const char*> ids) {
        std::vector<SkillRecordPtr> out;
        for (const char* id : ids) out.push_back(std::make_shared<SkillRecord>(id, 1, 0, 0));
        return out;
    }
    // Asks the run for an offer, so the cards depend on the random state; tests that need known
    // cards name them instead.
    std::vector<SkillRecordPtr> SkillOffer() { return team->GetSkillReward(1); }
    static std::vector<game::EquipmentStatusPtr> Equipment(std::initializer_list<const char*> codes) {
        std::vector<game::EquipmentStatusPtr> out;
        for (const char* code : codes) out.push_back(std::make_shared<EquipmentStatus>(code, 1));
        return out;
    }
    // Compares by code, so it cannot tell two pieces of equipment with the same code apart.
    bool Owns(const std::string& code) const {
        for (const auto& e : hero->EquipmentRecord().GetEquipmentList())
            if (e->EquipmentCode == code) return true;
        return false;
    }

    uitest::UiTestScene scene;
    game::AdsManager* adsManager = nullptr;
    // Borrowed from the loaded run; loading a save means fetching both records again.
    game::UnitRecord* hero = nullptr;
    game::TeamRecord* team = nullptr;
    CountingDirector director;
    // Counts close actions across panels, so tests that open several set it back to 0 in between.
    int closes = 0;
};

// Money first, then the material refill, then the cards; the close action runs once, after the
// run's reward was emptied, and the panel goes.
TEST_F(RewardPanelTest, PartsComeInTheFixedOrderAndTheCloseActionRunsOnce) {
    auto reward = std::make_shared<RewardStatus>();
    reward->Money = 120;
    reward->IsMaterial = true;
    reward->Skills = SkillOffer();
    ASSERT_EQ(reward->Skills.size(), 3u);
    const int money = team->GetMoney();
    // Takes away as many points as the hero has, so the refill starts from nothing and can be
    // measured.
    hero->DecresePoint(game::PointCode::MaterialPoint, hero->GetPoint(game::PointCode::MaterialPoint));
    const size_t deck = hero->DeckRecord().GetSkillList().size();
    bool emptiedFirst = false;
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    // Hands the reward over a second time to replace the counting action with one that also notes
    // whether the team's reward was already null when it ran.
    static_cast<game::IRewardPanel*>(panel)->SetReward(reward, &director, [&] {
        emptiedFirst = team->RewardStatus == nullptr;
        ++closes;
    });
    scene.driver.RunFor(0.1);

    EXPECT_TRUE(Shown("Money"));
    EXPECT_FALSE(Shown("Material"));
    EXPECT_EQ(scene.driver.ReadText(std::string(ROOT) + "Money/Amount/Text"), "120G");
    Tap("Money/TakeButton");
    EXPECT_EQ(team->GetMoney(), money + 120);
    // The amount in the reward drops to 0 as it is paid out, and that is what lets the next part
    // come up.
    EXPECT_EQ(reward->Money, 0);

    EXPECT_TRUE(Shown("Material"));
    Tap("Material/TakeButton");
    // The refill ends at 100 or at the hero's maximum, whichever is lower: a maximum of 80 would
    // give 80, one of 130 would give 100.
    EXPECT_EQ(hero->GetPoint(game::PointCode::MaterialPoint),
              std::min(100, hero->GetMaxPoint(game::PointCode::MaterialPoint)));
    EXPECT_FALSE(reward->IsMaterial);

    ASSERT_TRUE(Shown("Skill"));
    EXPECT_FALSE(Shown("Skill/Buttons/PassButton")) << "this offer is not passable";
    // Held here because taking the card empties the offer it came from.
    const SkillRecordPtr second = reward->Skills[1];
    Tap("Skill/Card1");
    Tap("Skill/Buttons/TakeButton");
    const auto& list = hero->DeckRecord().GetSkillList();
    EXPECT_EQ(list.size(), deck + 1);
    // The deck receives the offered record itself at its end, not a copy.
    EXPECT_EQ(list.back(), second);
    EXPECT_TRUE(reward->Skills.empty());

    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(emptiedFirst) << "the run's reward is emptied before the close action";
    EXPECT_GT(director.updates, 0) << "the scene's status follows every change";
    // The close action comes first and the panel object disappears afterwards, within two seconds.
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("RewardPanel") == nullptr; }, 2.0));
    // Runs past the removal to show that closing does not call the action a second time.
    scene.driver.RunFor(0.5);
    EXPECT_EQ(closes, 1);
}

TEST_F(RewardPanelTest, AnEmptyRewardClosesAtOnce) {
    CanvasRewardController* panel = Open(std::make_shared<RewardStatus>());
    ASSERT_NE(panel, nullptr);
    // No tap is needed: the action has already run by the time the opening wait is over.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(team->RewardStatus, nullptr);
    EXPECT_TRUE(scene.driver.StepUntil([] { return GameObject::Find("RewardPanel") == nullptr; }, 2.0));
}

// Take, swap and pass for both kinds of the offer row; every case chooses the second offer.
TEST_F(RewardPanelTest, EquipmentAndItemOffersAreTakenSwappedOrPassed) {
    struct Case {
        const char* name;
        bool items;
        // Paths tapped in order; the last one is expected to finish the panel.
        std::vector<const char*> taps;
        bool taken;     // the second offer reached the hero
        bool replaced;  // in place of the first owned entry
    };
    // The two kinds swap differently. Equipment has a change button of its own, while for items
    // the take button leads to the swap list when the bag is full.
    const std::vector<Case> cases = {
        {"equipment taken", false, {"Offer/Slot1", "Offer/Buttons/TakeButton"}, true, false},
        {"equipment swapped",
         false,
         {"Offer/Slot1", "Offer/Buttons/ChangeButton", "Change/List/Content/Slot0"},
         true,
         true},
        {"equipment passed", false, {"Offer/Slot1", "Offer/Buttons/PassButton"}, false, false},
        {"item taken", true, {"Offer/Slot1", "Offer/Buttons/TakeButton"}, true, false},
        {"item swapped",
         true,
         {"Offer/Slot1", "Offer/Buttons/TakeButton", "Change/List/Content/Slot0"},
         true,
         true},
        {"item passed", true, {"Offer/Slot1", "Offer/Buttons/PassButton"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->ItemList.clear();
        // The hero starts each case with a single Pad, so the first slot of the swap list is known
        // to be that one.
        hero->EquipmentRecord() = game::EquipmentRecord(game::UnitCategory::Hero);
        hero->EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Pad", 1));
        // With an item already in the one bag slot, taking one opens the swap list by itself.
        if (c.replaced && c.items) hero->AddItem(std::make_shared<SkillRecord>("RecoveryPortion", 1, 0, 0));
        auto reward = std::make_shared<RewardStatus>();
        if (c.items)
            reward->Items = Cards({"RecoveryPortion", "SmellingSalts", "Firebomb"});
        else
            reward->Equipments = Equipment({"Gloves", "Drink", "Box"});
        // The chosen offer is remembered before the panel empties the lists; the variable of the
        // other kind stays null.
        const auto offered = c.items ? nullptr : reward->Equipments[1];
        const auto item = c.items ? reward->Items[1] : nullptr;
        closes = 0;
        CanvasRewardController* panel = Open(reward);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(scene.driver.ReadText(std::string(ROOT) + "Offer/Slot1/Name/Text"),
                  c.items ? item->GetName() : offered->EquipmentParams()->GetName());
        for (const char* tap : c.taps) Tap(tap);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(c.items ? reward->Items.empty() : reward->Equipments.empty());
        if (c.items) {
            const auto bag = hero->GetItemList();
            // Compares two truths: a taken item must be the very record from the offer in first
            // place, and after a pass the bag must be empty.
            EXPECT_EQ(!bag.empty() && bag[0] == item, c.taken);
            // The size stays at 1 after a swap too, which shows that the old item left the bag.
            EXPECT_EQ(bag.size(), c.taken ? 1u : 0u);
        } else {
            EXPECT_EQ(Owns("Drink"), c.taken);
            // The Pad survives both a take and a pass, and goes only in the swap.
            EXPECT_EQ(Owns("Pad"), !c.replaced);
        }
        // The closed panel needs time to disappear before the next one of the same name opens.
        scene.driver.RunFor(0.5);
    }
}

// A priced trade item: without the money the offer stays and the player is told; with it the price
// is paid.
TEST_F(RewardPanelTest, APricedItemNeedsTheMoney) {
    auto reward = std::make_shared<RewardStatus>();
    reward->Items = Cards({"SmellingSalts", "Firebomb"});
    reward->IsItemCost = true;
    // Adding the negative of the balance brings the money to exactly 0.
    team->AddMoney(-team->GetMoney());
    ASSERT_NE(Open(reward), nullptr);
    const int cost = team->GetCost(game::NpcCode::Trade);
    EXPECT_TRUE(Shown("Offer/Price"));
    // No slot was tapped, so this asks for the first item, which is already selected when the
    // offer opens.
    Tap("Offer/Buttons/TakeButton");
    // A refused purchase leaves both the offer and the bag as they were.
    EXPECT_EQ(reward->Items.size(), 2u);
    EXPECT_TRUE(hero->GetItemList().empty());
    EXPECT_FALSE(scene.driver.ReadText(std::string(ROOT) + "Offer/Notice/Text").value_or("").empty());
    // Seven more than the price shows that exactly the price is taken: from 0 the balance goes to
    // cost + 7 and back to 7.
    team->AddMoney(cost + 7);
    Tap("Offer/Buttons/TakeButton");
    EXPECT_EQ(team->GetMoney(), 7);
    ASSERT_EQ(hero->GetItemList().size(), 1u);
    EXPECT_EQ(hero->GetItemList()[0]->GetID(), "SmellingSalts");
    EXPECT_EQ(closes, 1);
}

TEST_F(RewardPanelTest, ASealedSpecialIsLeftOrUnsealedByAnAdvertIntoAnEquipmentChoice) {
    LoadAdvert();
    // The money is added so that the panel has something to move on to after the special is left.
    auto left = std::make_shared<RewardStatus>();
    left->Specials = Equipment({"Gloves"});
    left->Money = 5;
    ASSERT_NE(Open(left), nullptr);
    ASSERT_TRUE(Shown("Special"));
    Tap("Special/Choices/LeaveButton");
    // Leaving drops the contents for good instead of moving them into the ordinary equipment
    // offer.
    EXPECT_TRUE(left->Specials.empty());
    EXPECT_TRUE(left->Equipments.empty()) << "left behind, never offered";
    EXPECT_TRUE(Shown("Money"));
    Tap("Money/TakeButton");
    ASSERT_EQ(closes, 1);
    // Lets the first panel disappear before the second half looks up its own by the same path.
    scene.driver.RunFor(0.5);

    auto sealed = std::make_shared<RewardStatus>();
    sealed->Specials = Equipment({"Gloves", "Box"});
    closes = 0;
    ASSERT_NE(Open(sealed), nullptr);
    // The open button stays hidden until the advertisement has been watched.
    EXPECT_FALSE(Shown("Special/OpenButton"));
    Tap("Special/Choices/UnlockButton");
    WatchAdvert();
    EXPECT_TRUE(sealed->Specials.empty());
    // Unsealing moves the contents into the equipment offer in the same order, so Box is still
    // second.
    ASSERT_EQ(sealed->Equipments.size(), 2u);
    EXPECT_EQ(sealed->Equipments[1]->EquipmentCode, "Box");
    EXPECT_FALSE(Shown("Special/Choices"));
    EXPECT_TRUE(Shown("Special/UnlockEffect"));
    // The choice does not appear by itself; the player has to open the unsealed special first.
    Tap("Special/OpenButton");
    ASSERT_TRUE(Shown("Offer"));
    EXPECT_TRUE(Shown("Offer/Slot1"));
    // Two pieces were offered, so the third slot has nothing to show and is hidden.
    EXPECT_FALSE(Shown("Offer/Slot2"));
    Tap("Offer/Slot1");
    Tap("Offer/Buttons/TakeButton");
    EXPECT_TRUE(Owns("Box"));
    EXPECT_EQ(closes, 1);
}

// The unseal button can be pressed only while an advertisement is ready.
TEST_F(RewardPanelTest, TheUnsealButtonWaitsForAReadyAdvert) {
    auto reward = std::make_shared<RewardStatus>();
    reward->Specials = Equipment({"Gloves"});
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->AdButtonObject->interactable);
    // The advertisement is loaded while the panel is already open, so the button has to follow its
    // state without a reopening.
    LoadAdvert();
    EXPECT_TRUE(panel->AdButtonObject->interactable);
}

TEST_F(RewardPanelTest, TheItemRerollDrawsANewPricedOfferOnceAndKeepsTheRestOfTheReward) {
    LoadAdvert();
    auto reward = std::make_shared<RewardStatus>();
    reward->Items = Cards({"RecoveryPortion"});
    reward->Skills = SkillOffer();
    // This flag sits in the team record and not in the reward, so a panel opened later still knows
    // that the redraw was used.
    team->IsTradeReset = false;
    ASSERT_NE(Open(reward), nullptr);
    const SkillRecordPtr before = reward->Items[0];
    ASSERT_TRUE(Shown("Offer/ResetButton"));
    Tap("Offer/ResetButton");
    WatchAdvert();
    ASSERT_FALSE(reward->Items.empty());
    // Compares addresses, so a newly made record passes even if the same item is drawn again.
    EXPECT_NE(reward->Items[0], before);
    EXPECT_TRUE(team->IsTradeReset);
    EXPECT_FALSE(Shown("Offer/ResetButton"));
    EXPECT_EQ(team->RewardStatus, reward) << "the run still holds the cards offered after the items";
    EXPECT_EQ(reward->Skills.size(), 3u);
    // Reopened (the scene came back), the offer cannot be redrawn a second time.
    GameObject::Destroy(GameObject::Find("RewardPanel"));
    // The old panel must be gone, or the checks below could find it instead of the reopened one.
    scene.driver.Step(2);
    ASSERT_NE(Open(reward), nullptr);
    EXPECT_TRUE(Shown("Offer"));
    EXPECT_FALSE(Shown("Offer/ResetButton"));
    // Passing the item brings up the cards, which shows that the redraw left the later part of the
    // reward in place.
    Tap("Offer/Buttons/PassButton");
    ASSERT_TRUE(Shown("Skill"));
    EXPECT_EQ(closes, 0);
}

TEST_F(RewardPanelTest, TheCardRerollDrawsThreeNewCardsAndMakesTheOfferPassable) {
    LoadAdvert();
    auto reward = std::make_shared<RewardStatus>();
    reward->Skills = SkillOffer();
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    // A copy of the list, because the redraw changes the reward's own one.
    const std::vector<SkillRecordPtr> before = reward->Skills;
    EXPECT_FALSE(Shown("Skill/Buttons/PassButton"));
    Tap("Skill/ResetButton");
    WatchAdvert();
    ASSERT_EQ(reward->Skills.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(reward->Skills[i], before[i]);
        // The views have to be rebound to the new records, otherwise the player would see one card
        // and receive another.
        EXPECT_EQ(panel->OfferCards()[i]->SkillRecord, reward->Skills[i]) << "the cards show the new offer";
    }
    // Unlike the item redraw, the used card redraw is recorded in the reward itself.
    EXPECT_FALSE(reward->IsResetAd);
    EXPECT_FALSE(Shown("Skill/ResetButton"));
    // Before the redraw this offer had to be taken; now it can also be refused.
    EXPECT_TRUE(Shown("Skill/Buttons/PassButton"));
    Tap("Skill/Buttons/PassButton");
    EXPECT_EQ(closes, 1);
}

// Each bonus, with no advertisement loaded (-1), with a show that fails (the service's code), and
// with an advertisement closed before its reward: the message tells the code, nothing is granted and
// the offer stays as it was.
TEST_F(RewardPanelTest, AFailedAdvertTellsItsCodeAndLeavesTheOfferAsItWas) {
    enum class Bonus { Unseal, Items, Cards };
    enum class Fault { NotLoaded, ShowFails, ClosedEarly };
    struct Case {
        Bonus bonus;
        Fault fault;
    };
    // Plays nothing and just keeps the session, so the test can close the advertisement at the
    // moment it chooses, without the reward having been earned.
    class EarlyCloser : public ads::AdPresenter {
      public:
        // The session is copied so that its callbacks can still be called after this method has
        // returned.
        void Present(const Session& s) override { session = s; }
        void Dismiss() override {}
        Session session;
    };
    for (Bonus bonus : {Bonus::Unseal, Bonus::Items, Bonus::Cards})
        for (Fault fault : {Fault::NotLoaded, Fault::ShowFails, Fault::ClosedEarly}) {
            // Joins both choices into one number: redrawing items with an advertisement closed
            // early is 1 * 10 + 2 = 12.
            SCOPED_TRACE(static_cast<int>(bonus) * 10 + static_cast<int>(fault));
            // Each of the nine combinations starts from a reset service and a new manager, so no
            // loaded advertisement or setting carries over from the last one.
            ads::MobileAds::Reset();
            ads::MobileAds::Settings().countdown = 0.5;
            auto presenter = std::make_shared<EarlyCloser>();
            if (fault == Fault::ClosedEarly) ads::MobileAds::SetPresenter(presenter);
            ads::MobileAds::Settings().failShows = fault == Fault::ShowFails;
            GameObject::Destroy(&adsManager->gameObject());
            scene.driver.Step(1);
            adsManager = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
            if (fault != Fault::NotLoaded) LoadAdvert();

            auto reward = std::make_shared<RewardStatus>();
            // Just the part that carries the tested bonus is filled, so its button is on the first
            // thing the panel shows.
            reward->Specials = bonus == Bonus::Unseal ? Equipment({"Gloves"}) : decltype(reward->Specials){};
            reward->Items = bonus == Bonus::Items ? Cards({"Firebomb"}) : decltype(reward->Items){};
            reward->Skills = bonus == Bonus::Cards ? SkillOffer() : decltype(reward->Skills){};
            team->IsTradeReset = false;
            // Copies the lists but not the records in them, so the comparisons below demand the
            // same objects in the same order.
            const RewardStatus before = *reward;
            CanvasRewardController* panel = Open(reward);
            ASSERT_NE(panel, nullptr);
            const char* button = bonus == Bonus::Unseal  ? "Special/Choices/UnlockButton"
                                 : bonus == Bonus::Items ? "Offer/ResetButton"
                                                         : "Skill/ResetButton";
            if (bonus == Bonus::Unseal && fault == Fault::NotLoaded) {
                // Nothing to show: the button cannot even be pressed.
                EXPECT_FALSE(panel->AdButtonObject->interactable);
                // Calling the handler directly without an advertisement must do nothing; this
                // combination expects no message either.
                panel->ButtonUnlock();
            } else {
                Tap(button);
            }
            if (fault == Fault::ClosedEarly) {
                // The callback is present only if the advertisement was really shown, and it must
                // be set before it is called.
                ASSERT_TRUE(presenter->session.close);
                presenter->session.close();
            }
            scene.driver.RunFor(0.6);
            // The redraw buttons can be tapped without an advertisement and then report -1. A
            // failed show reports the service's own code, and closing early counts as the player's
            // choice and reports nothing.
            if (fault == Fault::NotLoaded && bonus != Bonus::Unseal)
                EXPECT_EQ(Message(), AdsErrorText(-1));
            else if (fault == Fault::ShowFails)
                EXPECT_EQ(Message(), AdsErrorText(ads::Simulation::SHOW_ERROR_CODE));
            else
                EXPECT_EQ(Message(), std::nullopt) << "nothing went wrong, nothing was earned";
            EXPECT_EQ(reward->Specials, before.Specials);
            EXPECT_EQ(reward->Equipments, before.Equipments);
            EXPECT_EQ(reward->Items, before.Items);
            EXPECT_EQ(reward->Skills, before.Skills);
            EXPECT_EQ(reward->IsResetAd, before.IsResetAd);
            // A failure must not use up the single redraw.
            EXPECT_FALSE(team->IsTradeReset);
            EXPECT_TRUE(Shown(button)) << "the bonus is still offered";
            EXPECT_EQ(closes, 0);
            // An open dialog would be read as the message of the next combination.
            if (GameObject* dialog = GameObject::Find("MessageDialog")) GameObject::Destroy(dialog);
            GameObject::Destroy(&panel->gameObject());
            scene.driver.Step(2);
        }
}

// A save made while the panel is open keeps only what was not taken; the reopened panel starts there.
TEST_F(RewardPanelTest, APartlyTakenRewardResumesWithWhatIsLeft) {
    auto reward = std::make_shared<RewardStatus>();
    reward->Money = 40;
    reward->Skills = SkillOffer();
    std::vector<std::string> ids;
    // Loading builds new records, so the cards have to be recognised by their ids and not by
    // address.
    for (const auto& s : reward->Skills) ids.push_back(s->GetID());
    ASSERT_NE(Open(reward), nullptr);
    Tap("Money/TakeButton");
    // Noted after the payment, so a load that paid the money again would show.
    const int money = team->GetMoney();
    scene.manager->SaveData();
    GameObject::Destroy(GameObject::Find("RewardPanel"));
    scene.driver.Step(2);

    scene.manager->LoadData();
    // The old pointers refer to the run before loading.
    team = GameManager::TeamRecord();
    hero = GameManager::HeroRecord();
    ASSERT_NE(team->RewardStatus, nullptr);
    // The money part is stored as already paid, so the reopened panel goes straight to the cards.
    EXPECT_EQ(team->RewardStatus->Money, 0);
    EXPECT_EQ(team->GetMoney(), money);
    ASSERT_EQ(team->RewardStatus->Skills.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(team->RewardStatus->Skills[i]->GetID(), ids[i]);
    closes = 0;
    CanvasRewardController* panel = Open(team->RewardStatus);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown("Money"));
    EXPECT_TRUE(Shown("Skill"));
    // The views follow the loaded order, so the last card is still the last.
    EXPECT_EQ(panel->OfferCards()[2]->SkillRecord->GetID(), ids[2]);
}

// The card offer is made of real card views: names, costs and the selection; a long press opens the
// card's information instead of selecting.
TEST_F(RewardPanelTest, TheCardOfferIsDrawnAsCardViews) {
    auto reward = std::make_shared<RewardStatus>();
    reward->Skills = SkillOffer();
    // Passable from the beginning, so the pass button shows without a redraw.
    reward->IsSkillPassable = true;
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    for (size_t i = 0; i < 3; ++i) {
        game::ButtonCardController* view = panel->OfferCards()[i];
        EXPECT_TRUE(view->gameObject().activeInHierarchy());
        EXPECT_EQ(view->SkillRecord, reward->Skills[i]);
        EXPECT_EQ(view->UserRecord, hero);
        EXPECT_EQ(view->NameText->text(), reward->Skills[i]->GetName());
    }
    EXPECT_TRUE(Shown("Skill/Buttons/PassButton"));
    Tap("Skill/Card2");
    Tap("Skill/Card2");  // a second tap on the same card is still a selection
    // Tapping a card leaves the selection of the item and equipment row at 0; the two choices are
    // kept apart.
    EXPECT_EQ(panel->SelectNo(), 0) << "the offer row is not in use";
    // Holding for 0.7 seconds counts as a long press and opens the information for the first card
    // while the third stays selected.
    ASSERT_TRUE(scene.driver.LongPress(std::string(ROOT) + "Skill/Card0", 0.7));
    scene.driver.RunFor(0.5);
    EXPECT_NE(GameObject::Find("SkillInfo"), nullptr);
    GameObject::Destroy(GameObject::Find("SkillInfo"));
    scene.driver.Step(2);
    // The third card was chosen before the long press, so it is the one expected in the deck.
    const SkillRecordPtr third = reward->Skills[2];
    Tap("Skill/Buttons/TakeButton");
    EXPECT_EQ(hero->DeckRecord().GetSkillList().back(), third) << "the long press did not change the choice";
}

// At the deck limit the tapped deck card is replaced by a fresh copy of the offered card.
TEST_F(RewardPanelTest, AFullDeckSwapsTheTappedCardForALevelOneCopy) {
    // A reference to the hero's own list, so the swap made by the panel is visible through it.
    auto& list = hero->DeckRecord().GetSkillList();
    // A copy of the pointer, because growing the list may move its entries and leave a reference
    // to the first one dangling.
    const SkillRecordPtr filler = list.front();
    while (static_cast<int>(list.size()) < game::GameRules::MAX_DECK)
        list.push_back(std::make_shared<SkillRecord>(filler->GetID(), 2, 0, 0));
    auto reward = std::make_shared<RewardStatus>();
    reward->Skills = SkillOffer();
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    // Compared by id, because the deck receives a copy and not the offered record.
    const std::string offered = reward->Skills[0]->GetID();
    // With the deck full, the take button opens the list of owned cards instead of adding a
    // thirteenth-hour extra.
    Tap("Skill/Buttons/TakeButton");
    ASSERT_TRUE(Shown("ChangeSkill"));
    EXPECT_EQ(panel->SkillLayout->childCount(), game::GameRules::MAX_DECK);
    // Going back returns to the offer with nothing exchanged, and the swap can be started again.
    Tap("ChangeSkill/BackButton");
    EXPECT_FALSE(Shown("ChangeSkill"));
    EXPECT_TRUE(Shown("Skill"));
    Tap("Skill/Buttons/TakeButton");
    // The neighbour is remembered to show that the replacement touches just the tapped position.
    const SkillRecordPtr kept = list[1];
    Tap("ChangeSkill/List/Content/Card");  // the first card of the list, the deck's first entry
    EXPECT_EQ(static_cast<int>(list.size()), game::GameRules::MAX_DECK);
    EXPECT_EQ(list[0]->GetID(), offered);
    EXPECT_EQ(list[0]->GetLevel(false), 1);
    EXPECT_EQ(list[1], kept);
    EXPECT_EQ(closes, 1);
}

TEST_F(RewardPanelTest, ALevelUpIsAnnouncedForTwoSecondsWithTheMusicPausedBeforeTheFirstPart) {
    const int level = hero->GetLevel();
    // Enough experience for at least one level; the panel turns it into levels when it opens and
    // leaves the gain at 0.
    hero->AddGainExp(100000);
    auto* sound = game::SoundManager::Instance();
    sound->PlayBGM(game::BGMCode::Dungeon1);
    // The music has to be playing first, or the later check for a pause would prove nothing.
    ASSERT_TRUE(sound->BGMSource->isPlaying());
    auto reward = std::make_shared<RewardStatus>();
    reward->Money = 10;
    ASSERT_NE(Open(reward), nullptr);
    EXPECT_GT(hero->GetLevel(), level);
    EXPECT_EQ(hero->GetGainExp(), 0);
    EXPECT_TRUE(Shown("Levelup"));
    EXPECT_FALSE(Shown("Money"));
    EXPECT_TRUE(sound->BGMSource->isPaused());
    // Opening already ran 0.3 seconds, so this reaches 1.8 and the announcement must still hold
    // back the money. The next 0.3 bring it to 2.1, just past the two seconds.
    scene.driver.RunFor(1.5);
    EXPECT_FALSE(Shown("Money"));
    scene.driver.RunFor(0.3);
    EXPECT_TRUE(Shown("Money"));
    EXPECT_FALSE(Shown("Levelup"));
    EXPECT_FALSE(sound->BGMSource->isPaused());
}

// While an information window is open, take, pass and swap do nothing.
TEST_F(RewardPanelTest, GuardedButtonsWaitForTheInformationWindow) {
    auto* info = GameObject::Create("InfoManager")->AddComponent<game::InfoManager>();
    // A full bag means that the take button would open the swap list, which makes an ignored tap
    // easy to tell from one that worked.
    hero->AddItem(std::make_shared<SkillRecord>("RecoveryPortion", 1, 0, 0));
    auto reward = std::make_shared<RewardStatus>();
    reward->Money = 10;
    reward->Items = Cards({"Firebomb"});
    CanvasRewardController* panel = Open(reward);
    ASSERT_NE(panel, nullptr);
    // Turning the flag off stands for an open information window without having to open one.
    info->IsButton = false;
    Tap("Money/TakeButton");
    EXPECT_EQ(reward->Money, 10);
    // The same tap works once the flag is back, so it was the flag that blocked it.
    info->IsButton = true;
    Tap("Money/TakeButton");
    ASSERT_TRUE(Shown("Offer"));
    info->IsButton = false;
    Tap("Offer/Buttons/PassButton");
    Tap("Offer/Buttons/TakeButton");
    // Had either tap gone through, the item would be gone or the swap list would be open.
    EXPECT_EQ(reward->Items.size(), 1u);
    EXPECT_FALSE(Shown("Change"));
    info->IsButton = true;
    Tap("Offer/Buttons/TakeButton");
    ASSERT_TRUE(Shown("Change"));
    // A tap on a slot would itself close the window on release, so the swap is asked for directly.
    info->IsButton = false;
    panel->ButtonChange(0);
    // The owned item is still in its place, so the blocked swap exchanged nothing.
    EXPECT_EQ(hero->GetItemList()[0]->GetID(), "RecoveryPortion");
    info->IsButton = true;
    Tap("Change/BackButton");
    EXPECT_TRUE(Shown("Offer"));
    EXPECT_EQ(closes, 0);
}

// The autoplay answers the open panel by taps until it closes, the same way for the same seed, and
// says so when no panel is open.
TEST_F(RewardPanelTest, TheBotPlaysThePanelToItsEndAndASeedRepeatsIt) {
    EXPECT_FALSE(game::PanelBots::Move());
    // The groups shown before each move, and what the run got out of it.
    auto play = [&](uint64_t seed) {
        // Seeded before the cards are drawn, so the seed fixes the offer as well as the bot's
        // choices.
        engine::Random::InitState(seed);
        // Equipment won in an earlier game is removed, or it would change the result of the next
        // one. The deck is not reset; its size is noted instead.
        hero->EquipmentRecord() = game::EquipmentRecord(game::UnitCategory::Hero);
        auto reward = std::make_shared<RewardStatus>();
        reward->Money = 30;
        reward->Equipments = Equipment({"Gloves", "Drink", "Box"});
        reward->Skills = SkillOffer();
        reward->IsSkillPassable = true;
        const int money = team->GetMoney();
        const size_t deck = hero->DeckRecord().GetSkillList().size();
        closes = 0;
        EXPECT_NE(Open(reward), nullptr);
        std::string trace;
        // The limit of 200 moves, about 70 seconds of simulated time, keeps a stuck bot from
        // looping forever.
        for (int move = 0; move < 200 && closes == 0; ++move) {
            for (const char* group : {"Money", "Offer", "Change", "Skill", "ChangeSkill"})
                if (Shown(group)) trace += std::string(group) + " ";
            // A slash marks a move the bot really made, so idle turns also show in the comparison.
            if (game::PanelBots::Move()) trace += "/ ";
            scene.driver.RunFor(0.35);
        }
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(team->RewardStatus, nullptr);
        // The money part has no pass button in use here, so the full 30 must arrive whatever the
        // bot chooses later.
        EXPECT_EQ(team->GetMoney(), money + 30);
        scene.driver.RunFor(0.5);
        std::string got;
        for (const auto& e : hero->EquipmentRecord().GetEquipmentList()) got += e->EquipmentCode + " ";
        // Starts at the old deck size, so only cards added by this game are listed.
        for (size_t i = deck; i < hero->DeckRecord().GetSkillList().size(); ++i)
            got += hero->DeckRecord().GetSkillList()[i]->GetID() + " ";
        return trace + "| " + got;
    };
    const std::string first = play(7);
    EXPECT_FALSE(game::PanelBots::Move()) << "the panel is gone";
    EXPECT_NE(first.find("Money"), std::string::npos);
    EXPECT_EQ(play(7), first);
}

// Pictures of every part in both languages for review, written into a folder of their own (or
// REWARD_SHOTS_DIR when set); every shown label must be there.
TEST_F(RewardPanelTest, EveryPartOpensCompleteInBothLanguages) {
    if (!scene.HasArt()) GTEST_SKIP() << "the art index is not built";
    // The last argument overwrites an existing value, and the setting stays for the rest of the
    // process.
    setenv("ANVILDEEP_SOFTWARE_RENDERER", "1", 1);
    TempDir temp;
    const char* wanted = std::getenv("REWARD_SHOTS_DIR");
    const std::string dir = wanted ? wanted : temp.path();
    // A folder named by the variable may not exist yet; creating one that is already there does no
    // harm.
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        // Fills a new reward for the picture; some entries also prepare the hero, so they must run
        // before the panel opens.
        std::function<void(RewardStatus&)> fill;
        std::vector<const char*> taps;
    };
    // The full deck comes last because its extra cards stay with the hero. They are still there in
    // the second language, where the filling loop finds nothing to add.
    const std::vector<Shot> shots = {
        {"special",
         [&](RewardStatus& r) {
             r.Specials = Equipment({"Gloves", "Box", "Map"});
         },
         {}},
        {"unsealed",
         [&](RewardStatus& r) {
             r.Specials = Equipment({"Gloves", "Box", "Map"});
         },
         {"Special/Choices/UnlockButton"}},
        {"money", [](RewardStatus& r) { r.Money = 250; }, {}},
        {"material", [](RewardStatus& r) { r.IsMaterial = true; }, {}},
        {"equipment",
         [&](RewardStatus& r) {
             r.Equipments = Equipment({"Gloves", "Drink", "Box"});
         },
         {"Offer/Slot1"}},
        {"items",
         [&](RewardStatus& r) {
             r.Items = Cards({"RecoveryPortion", "SmellingSalts", "Firebomb"});
             r.IsItemCost = true;
         },
         {}},
        {"item_swap",
         [&](RewardStatus& r) {
             r.Items = Cards({"SmellingSalts", "Firebomb"});
         },
         {"Offer/Buttons/TakeButton"}},
        // The longest names of both languages, which take two lines on a card.
        {"cards",
         [&](RewardStatus& r) {
             r.Skills = Cards({"FinishingBlow", "MarkFlaw", "ThrowingHammer"});
             r.IsSkillPassable = true;
         },
         {"Skill/Card1"}},
        {"levelup",
         [&](RewardStatus& r) {
             r.Money = 5;
             hero->AddGainExp(100000);
         },
         {}},
        {"deck_full",
         [&](RewardStatus& r) {
             r.Skills = SkillOffer();
             auto& list = hero->DeckRecord().GetSkillList();
             // The index is the list size modulo 8, so sizes 8, 9 and 10 repeat cards 0, 1 and 2.
             // The deck therefore needs at least eight cards to begin with.
             while (static_cast<int>(list.size()) < game::GameRules::MAX_DECK)
                 list.push_back(std::make_shared<SkillRecord>(list[list.size() % 8]->GetID(), 1, 0, 0));
         },
         {"Skill/Buttons/TakeButton"}},
    };
    LoadAdvert();
    for (int language : {0, 1}) {
        scene.SetLanguage(language);
        for (const Shot& shot : shots) {
            SCOPED_TRACE(std::string(shot.name) + (language == 0 ? " ja" : " en"));
            // Removes what an earlier picture left in the bag, so that only the swap picture
            // starts with it full.
            hero->ItemList.clear();
            if (std::string(shot.name) == "item_swap")
                hero->AddItem(std::make_shared<SkillRecord>("RecoveryPortion", 1, 0, 0));
            auto reward = std::make_shared<RewardStatus>();
            shot.fill(*reward);
            CanvasRewardController* panel = Open(reward);
            ASSERT_NE(panel, nullptr);
            for (const char* tap : shot.taps) Tap(tap);
            // Its tap has merely started the advertisement; the picture needs the state after the
            // reward.
            if (std::string(shot.name) == "unsealed") WatchAdvert();
            // Together with the 0.3 seconds of opening, the level-up picture is taken at about
            // 0.4, well inside its two-second announcement.
            scene.driver.RunFor(std::string(shot.name) == "levelup" ? 0.1 : 0.4);
            std::vector<std::string> blank;
            BlankButtons(GameObject::Find("RewardPanel")->transform(), blank);
            // The first name is read only when the check fails, and then the list is not empty.
            EXPECT_TRUE(blank.empty()) << blank.front();
            const std::string file = dir + "/reward_" + shot.name + (language == 0 ? "_ja" : "_en") + ".png";
            ASSERT_TRUE(scene.driver.Screenshot(file));
            EXPECT_TRUE(std::filesystem::exists(file));
            GameObject::Destroy(GameObject::Find("RewardPanel"));
            // The removal has to finish before the next picture looks for a panel of the same
            // name.
            scene.driver.Step(2);
        }
    }
}

}  // namespace
