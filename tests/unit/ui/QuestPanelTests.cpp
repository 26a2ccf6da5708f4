/*
 * Tests the quest panel from opening to closing: it shows a quest with two choices, takes payment,
 * applies the success or failure outcome to the team's records and then offers a way on. A shared
 * fixture puts a quest called Trial into the database, replaces the skill engine with a recorder
 * and notes the state of the records at the moment the panel closes. A table runs each listed
 * outcome through the same tap and compares the records and the shown text, while single tests
 * cover prices, rates, saving, sounds and refusals. A quest has to be added before its panel is
 * opened, and the quest ID and rates must be set again before it can be played a second time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EventPanelFixture.h"
#include "engine/core/GameObject.h"
#include "game/battle/SkillDirector.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentParams.h"
#include "game/records/QuestOutcome.h"
#include "game/records/RecordHooks.h"
#include "game/ui/CanvasQuestController.h"
#include "game/ui/EventPanelPrefabs.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/data/PrefabData.h"

using namespace engine;
using game::ResultCode;
using game::ResultQuest;

namespace {

const char* CHOICE_A = "QuestPanel/Window/Choices/ChoiceA";
const char* CHOICE_B = "QuestPanel/Window/Choices/ChoiceB";
const char* CLOSE = "QuestPanel/Window/Close/CloseButton";
const char* INFO = "QuestPanel/Window/Info/Text";

// Builds an outcome with the same text in both languages, so the checks do not depend on the
// language in use. The key selects a card, piece, condition, spec or battle by code, and for
// several outcomes an empty key means a free pick.
ResultQuest Outcome(ResultCode code, int value = 0, std::string key = {}, std::string info = "done",
                    std::string button = "Onward") {
    ResultQuest r;
    r.Infos = {info, info};
    r.Buttons = {button, button};
    r.ReusltCode = code;
    r.Value = value;
    r.Code = std::move(key);
    return r;
}

// Gives the tests a team standing before an open quest, along with helpers to describe that quest
// and open its panel. The recorder, the close counter and the snapshots are members, so each test
// starts with them fresh.
class QuestPanelBase : public uitest::EventPanelFixture {
  protected:
    void SetUp() override {
        EventPanelFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this
        // check the lines below would go on with records that may not be there.
        if (HasFatalFailure()) return;
        team->DungeonRecord->QuestID = "Trial";
        // Sets both rates back to -1, which marks them as not yet drawn, so the next panel draws
        // from the quest's own ranges.
        team->ResetQuestRate();
        // What the skill engine would be asked to deliver, without resolving it.
        game::RecordHooks::Get().UseSkill = [this](std::shared_ptr<game::SkillRecord> record, game::UnitRecord* user) {
            // Only the skill's ID and power are noted and the hero's life stays as it was, which
            // keeps the expected values exact.
            used.push_back({record->GetID(), record->Power()});
            EXPECT_EQ(user, hero);
        };
    }
    // The recorder's lambda holds a pointer to this fixture, so the hook has to go before the
    // fixture does.
    void TearDown() override { game::RecordHooks::Reset(); }

    // A quest whose choice A succeeds (rate 100) with `success` and whose B fails (rate 0) with `failure`.
    void AddQuest(ResultQuest success, ResultQuest failure = Outcome(ResultCode::None), int goldA = 0,
                  int goldB = 0, std::vector<int> ratesA = {100, 101}, std::vector<int> ratesB = {0, 1}) {
        game::QuestParams q;
        q.code = "Trial";
        q.infos = {"A sealed door.", "A sealed door."};
        q.sprite = "dungeon_quest";
        q.selects.resize(2);
        q.selects[0].buttons = {"Push", "Push"};
        q.selects[0].gold = goldA;
        // A pair holds the lowest rate and the bound above the highest, so {100, 101} can only
        // draw 100 and always succeeds, while {0, 1} can only draw 0 and always fails. This keeps
        // chance out of the tests.
        q.selects[0].rates = std::move(ratesA);
        // Both choices share the same two outcomes; only the rates decide that A shows the success
        // and B the failure.
        q.selects[0].successed = success;
        q.selects[0].failed = failure;
        q.selects[1].buttons = {"Knock", "Knock"};
        q.selects[1].gold = goldB;
        q.selects[1].rates = std::move(ratesB);
        q.selects[1].successed = success;
        q.selects[1].failed = failure;
        scene.database->QuestData.QuestList.push_back(q);
    }
    game::CanvasQuestController* Open(const std::string& id = "Trial") {
        GameObject* root = game::CreateQuestPanel();
        auto* quest = root->GetComponent<game::CanvasQuestController>();
        // The closing action copies the quest ID and the rates at the moment it runs. Reading them
        // after the test's tap would not show whether they were cleared before or after the
        // action.
        quest->SetQuest(id, &director, [this] {
            ++closed;
            questIdAtClose = team->DungeonRecord->QuestID;
            ratesAtClose = team->QuestRate;
        });
        // Lets the opening animation finish, so that a tap right after this call lands on the
        // button.
        scene.driver.RunFor(0.4);
        return quest;
    }

    struct Use {
        std::string id;
        int power;
        // Lets a whole entry be compared at once, ID and power together.
        bool operator==(const Use&) const = default;
    };
    std::vector<Use> used;
    int closed = 0;
    // Differs from the empty ID of a finished quest, so an action that never ran cannot pass for
    // one that saw the quest cleared.
    std::string questIdAtClose = "unset";
    std::array<int, 2> ratesAtClose{};
};

// One outcome of the table: how the run is prepared, and what it must look like afterwards.
struct OutcomeCase {
    const char* name;
    // A function instead of a finished value, because some outcomes take a card ID from the hero's
    // deck, which does not exist yet when the table is built at program start.
    std::function<ResultQuest(game::TeamRecord&)> outcome;
    // May be null when the run needs no preparation; the test checks for that before calling it.
    std::function<void(game::TeamRecord&)> prepare;
    std::function<void(game::TeamRecord&, const std::string& shown)> check;
};

// Joins the quest fixture with a table entry as its parameter, so each outcome runs as a test of
// its own with a fresh set-up.
class QuestOutcomeTable : public QuestPanelBase, public ::testing::WithParamInterface<OutcomeCase> {};

int MaxLife() {
    return game::GameManager::HeroRecord()->GetMaxLP();
}

// Returns the hero's own list by reference, so preparing a case through it changes the cards the
// quest will act on.
std::vector<game::SkillRecordPtr>& Deck() {
    return game::GameManager::HeroRecord()->DeckRecord().GetSkillList();
}

// Carries the points held before the quest from a case's preparation to its check, since the two
// separate lambdas share no local state.
int specBefore = 0;

// The entries name only what differs from case to case. The steps common to all of them, such as
// the tap and the emptied quest ID, are checked in the test that runs the table.
const OutcomeCase OUTCOMES[] = {
    {"GoldIsAdded",
     [](auto&) { return Outcome(ResultCode::Gold, 40, "", "{0} gold"); },
     [](game::TeamRecord& t) { t.Money = 10; },
     [](game::TeamRecord& t, const std::string& shown) {
         EXPECT_EQ(t.Money, 50);
         EXPECT_EQ(shown, "40 gold");
     }},
    {"GoldTakenNeverBelowZero",
     [](auto&) { return Outcome(ResultCode::Gold, -500, "", "{0} gold"); },
     [](game::TeamRecord& t) { t.Money = 120; },
     [](game::TeamRecord& t, const std::string& shown) {
         // 120 less 500 would be -380, so the money stops at 0. The text still shows the full
         // -500, not the 120 actually taken.
         EXPECT_EQ(t.Money, 0);
         EXPECT_EQ(shown, "-500 gold");
     }},
    {"RecoveryUsesTheSpringSkillWithAPercentOfLife",
     [](auto&) { return Outcome(ResultCode::Recovery, 30, "", "+{0}"); }, nullptr,
     [](game::TeamRecord&, const std::string& shown) {
         // The shown number is the life amount worked out from 30 percent of the hero's maximum,
         // not the raw 30. The test checks that the skill gets the same power.
         EXPECT_EQ(shown, "+" + std::to_string(game::QuestOutcome::LifePower(30, MaxLife())));
     }},
    {"DamageUsesTheTrapSkillWithAPercentOfLife",
     [](auto&) { return Outcome(ResultCode::Damage, 30, "", "-{0}"); }, nullptr,
     [](game::TeamRecord&, const std::string& shown) {
         EXPECT_EQ(shown, "-" + std::to_string(game::QuestOutcome::LifePower(30, MaxLife())));
     }},
    {"CureUsesTheHerbSkill", [](auto&) { return Outcome(ResultCode::Cure, 0, "", "cured"); }, nullptr,
     [](game::TeamRecord&, const std::string& shown) { EXPECT_EQ(shown, "cured"); }},
    {"EquipmentWithACodeOffersExactlyThatPiece",
     [](auto&) { return Outcome(ResultCode::Equipment, 0, "Sack", "got {0}"); }, nullptr,
     [](game::TeamRecord& t, const std::string& shown) {
         ASSERT_EQ(t.RewardStatus->Equipments.size(), 1u);
         EXPECT_EQ(t.RewardStatus->Equipments[0]->EquipmentCode, "Sack");
         EXPECT_EQ(t.RewardStatus->Equipments[0]->Level, 1);
         EXPECT_EQ(shown, "got " + game::GameManager::Data()->EquipmentData.GetEquipmentParams("Sack")->GetName());
     }},
    {"EquipmentWithoutACodeOffersUnownedPieces",
     [](auto&) { return Outcome(ResultCode::Equipment, 0, "", "pick{0}"); }, nullptr,
     [](game::TeamRecord& t, const std::string& shown) {
         // With no piece named there is nothing to fill in, so the {0} disappears from the text
         // instead of being shown as written.
         EXPECT_EQ(shown, "pick");
         const auto& offer = t.RewardStatus->Equipments;
         ASSERT_FALSE(offer.empty());
         // Three is the upper limit. The offer may be smaller, but it must not be empty or hold a
         // piece the hero already owns.
         EXPECT_LE(offer.size(), 3u);
         for (const auto& e : offer)
             for (const auto& owned : t.HeroRecord->EquipmentRecord().GetEquipmentList())
                 EXPECT_NE(e->EquipmentCode, owned->EquipmentCode);
     }},
    {"SkillWithACodeAddsFieldLevelCardsToTheDungeonDeck",
     [](auto&) { return Outcome(ResultCode::Skill, 2, Deck().front()->GetID(), "learnt {0}"); },
     [](game::TeamRecord& t) { t.HeroRecord->DeckRecord().DungeonDeckCards.clear(); },
     [](game::TeamRecord& t, const std::string& shown) {
         const auto& added = t.HeroRecord->DeckRecord().DungeonDeckCards;
         // The value 2 is the number of cards added. Their power comes from the floor level, and
         // their own level starts at 1.
         ASSERT_EQ(added.size(), 2u);
         EXPECT_EQ(added[0]->GetID(), Deck().front()->GetID());
         EXPECT_EQ(added[0]->Power(), t.DungeonRecord->GetFloorLevel());
         EXPECT_EQ(added[0]->GetLevel(true), 1);
         EXPECT_EQ(shown, "learnt " + Deck().front()->GetName());
     }},
    {"SkillWithoutACodeOffersThreeCardsThatMayBePassed",
     [](auto&) { return Outcome(ResultCode::Skill, 0, "", "choose"); }, nullptr,
     [](game::TeamRecord& t, const std::string&) {
         // Value and key are both empty here, so three cards are offered. They may be declined but
         // not drawn again.
         EXPECT_EQ(t.RewardStatus->Skills.size(), 3u);
         EXPECT_TRUE(t.RewardStatus->IsSkillPassable);
         EXPECT_FALSE(t.RewardStatus->IsSkillResetable);
     }},
    // An unresistable condition, so the hero's resistance does not change the value.
    {"ConditionWithAValue",
     [](auto&) { return Outcome(ResultCode::Condition, 3, "Spored", "{0}!"); },
     [](game::TeamRecord& t) { t.HeroRecord->ConditionRecord().ConditionStatuses.clear(); },
     [](game::TeamRecord& t, const std::string& shown) {
         const auto& statuses = t.HeroRecord->ConditionRecord().ConditionStatuses;
         // The list was emptied beforehand, so the single entry must come from the quest.
         ASSERT_EQ(statuses.size(), 1u);
         EXPECT_EQ(statuses[0]->ID, "Spored");
         EXPECT_EQ(statuses[0]->Power, 3);
         EXPECT_EQ(shown, game::GameManager::Data()->ConditionData.GetConditionParams("Spored")->GetName() + "!");
     }},
    {"ConditionWithoutAValueTakesTheFieldLevel",
     [](auto&) { return Outcome(ResultCode::Condition, 0, "Spored", "{0}"); },
     [](game::TeamRecord& t) { t.HeroRecord->ConditionRecord().ConditionStatuses.clear(); },
     [](game::TeamRecord& t, const std::string&) {
         const auto& statuses = t.HeroRecord->ConditionRecord().ConditionStatuses;
         ASSERT_EQ(statuses.size(), 1u);
         // A value of 0 means no power was given, and the floor level takes its place.
         EXPECT_EQ(statuses[0]->Power, t.DungeonRecord->GetFloorLevel());
     }},
    {"SpecAddsPointsAndNamesTheSpec", [](auto&) { return Outcome(ResultCode::Spec, 2, "0", "{0}+{1}"); },
     [](game::TeamRecord& t) { specBefore = t.HeroRecord->GetSpec(0); },
     [](game::TeamRecord& t, const std::string& shown) {
         // The key "0" is the index of the spec and the value is the number of points. The text
         // takes two arguments, the spec's name for {0} and the points for {1}, ending in "+2".
         EXPECT_EQ(t.HeroRecord->GetSpec(0), specBefore + 2);
         const std::string name = game::GameManager::Data()->LocalizeData.GetSpecName(0);
         EXPECT_FALSE(name.empty());
         EXPECT_EQ(shown, name + "+2");
     }},
    {"BattleWithACodeFieldsThatBattleAndItsReward",
     [](auto&) { return Outcome(ResultCode::Battle, 0, "CartAmbush", "ambush {0}"); }, nullptr,
     [](game::TeamRecord& t, const std::string& shown) {
         const auto* battle = game::GameManager::Data()->QuestData.GetQuestBattleParams("CartAmbush");
         ASSERT_NE(battle, nullptr);
         EXPECT_EQ(shown, "ambush {0}");  // battle texts are shown as written
         // The sizes must match before the loop compares monsters one by one, because it indexes
         // both lists. The order counts as well.
         ASSERT_EQ(t.DungeonRecord->Monsters.size(), battle->Monsters.size());
         for (size_t i = 0; i < battle->Monsters.size(); ++i)
             EXPECT_EQ(t.DungeonRecord->Monsters[i]->UnitCode(), battle->Monsters[i]);
         EXPECT_EQ(t.DungeonRecord->RewardStatus->Money, battle->Money);
         EXPECT_EQ(t.DungeonRecord->RewardStatus->Skills.size(), battle->Skills.size());
     }},
    {"BattleWithoutACodeFieldsANormalBattle",
     [](auto&) { return Outcome(ResultCode::Battle, 0, "", "fight"); },
     [](game::TeamRecord& t) { t.DungeonRecord->Monsters.clear(); },
     [](game::TeamRecord& t, const std::string&) { EXPECT_FALSE(t.DungeonRecord->Monsters.empty()); }},
    {"SkillUpRaisesUpToValueFirstLevelCards",
     [](auto&) { return Outcome(ResultCode::SkillUp, 1, "Random", "sharper"); },
     [](game::TeamRecord&) {
         // Adding 1 less the current level brings each card to level 1, whatever it was: a card at
         // level 3 gets -2.
         for (auto& c : Deck()) c->AddLevel(1 - c->GetLevel(false));
     },
     [](game::TeamRecord&, const std::string&) {
         // The value 1 limits how many cards are raised. Any card may be the one picked, so the
         // check counts cards at level 2 instead of looking at a certain one.
         const auto raised = std::count_if(Deck().begin(), Deck().end(), [](auto& c) { return c->GetLevel(false) == 2; });
         EXPECT_EQ(raised, Deck().size() > 0 ? 1 : 0);
     }},
    {"SkillUpWithAnotherKeyChangesNothing",
     [](auto&) { return Outcome(ResultCode::SkillUp, 3, "First", "nothing"); },
     [](game::TeamRecord&) {
         for (auto& c : Deck()) c->AddLevel(1 - c->GetLevel(false));
     },
     [](game::TeamRecord&, const std::string&) {
         // The key "First" is not the "Random" that the case above uses, so even a value of 3 must
         // leave all cards at level 1.
         for (auto& c : Deck()) EXPECT_EQ(c->GetLevel(false), 1);
     }},
    {"SkillDownLowersOnlySecondLevelCards",
     [](auto&) { return Outcome(ResultCode::SkillDown, 2, "Random", "duller"); },
     [](game::TeamRecord&) {
         for (auto& c : Deck()) c->AddLevel(1 - c->GetLevel(false));
         // The first card goes to level 2 and the last to level 3, which needs a deck of at least
         // two cards. The value 2 would allow two cards to be lowered, but only the first one
         // qualifies.
         Deck().front()->AddLevel(1);
         Deck().back()->AddLevel(2);  // level 3 stays
     },
     [](game::TeamRecord&, const std::string&) {
         EXPECT_EQ(Deck().front()->GetLevel(false), 1);
         EXPECT_EQ(Deck().back()->GetLevel(false), 3);
     }},
    {"NoneChangesNothing", [](auto&) { return Outcome(ResultCode::None, 7, "", "quiet"); },
     [](game::TeamRecord& t) { t.Money = 33; },
     [](game::TeamRecord& t, const std::string& shown) {
         // The value 7 is there to be ignored: neither the money nor the text may pick it up.
         EXPECT_EQ(t.Money, 33);
         EXPECT_EQ(shown, "quiet");
     }},
};

// Runs one table entry through choice A, which always succeeds. The preparation comes before the
// outcome is built and the quest is added, so the outcome can draw on the prepared records. The
// checks that hold for all outcomes come first, then the entry's own.
TEST_P(QuestOutcomeTable, TheChosenOutcomeIsAppliedShownAndTheQuestUsedUp) {
    const OutcomeCase& c = GetParam();
    if (c.prepare) c.prepare(*team);
    ResultQuest outcome = c.outcome(*team);
    AddQuest(outcome);
    auto* quest = Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A)) << scene.driver.lastError();
    scene.driver.Step(1);
    EXPECT_TRUE(quest->IsDecided());
    // The ID is already empty once the outcome is applied, well before the panel is closed, so the
    // same quest cannot be taken twice.
    EXPECT_EQ(team->DungeonRecord->QuestID, "");
    EXPECT_FALSE(Active("QuestPanel/Window/Choices"));
    EXPECT_TRUE(Active(CLOSE));
    EXPECT_EQ(TextAt(CLOSE + std::string("/Text")), "Onward");
    // A lower bound only, as an outcome may refresh the display more than once.
    EXPECT_GE(director.refreshed, 1);
    c.check(*team, TextAt(INFO));

    // Outcomes that act through a skill must reach the recorder exactly once, and the others must
    // not reach it at all.
    const bool byEngine = game::QuestOutcome::NeedsSkillEngine(outcome);
    EXPECT_EQ(used.size(), byEngine ? 1u : 0u);
    if (outcome.ReusltCode == ResultCode::Recovery)
        EXPECT_EQ(used.at(0), (Use{"QuestRecovery", game::QuestOutcome::LifePower(30, MaxLife())}));
    if (outcome.ReusltCode == ResultCode::Damage)
        EXPECT_EQ(used.at(0), (Use{"QuestTrapDamage", game::QuestOutcome::LifePower(30, MaxLife())}));
    // A cure has no strength of its own, so its skill is asked for with power 0.
    if (outcome.ReusltCode == ResultCode::Cure) EXPECT_EQ(used.at(0), (Use{"QuestCure", 0}));
    // The clip is only compared when it exists, so the test also runs where the sounds are not
    // built.
    if (outcome.ReusltCode == ResultCode::Gold && Clip(game::SECode::Money)) EXPECT_EQ(LastClip(), Clip(game::SECode::Money));
}

// Each entry's name becomes part of its test's name. GoogleTest therefore needs the names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryResultCode, QuestOutcomeTable, ::testing::ValuesIn(OUTCOMES),
                         [](const auto& info) { return std::string(info.param.name); });

using QuestPanelTest = QuestPanelBase;

TEST_F(QuestPanelTest, ShowsTheQuestBothChoicesTheirCostsAndDrawnRates) {
    // Ranges one wide fix the drawn rates at 40 and 65, and only choice B has a price.
    AddQuest(Outcome(ResultCode::None), Outcome(ResultCode::None), 0, 25, {40, 41}, {65, 66});
    team->Money = 100;
    Open();
    EXPECT_EQ(TextAt(INFO), "A sealed door.");
    EXPECT_EQ(TextAt(CHOICE_A + std::string("/Caption/Text")), "Push");
    EXPECT_EQ(TextAt(CHOICE_B + std::string("/Caption/Text")), "Knock");
    // A free choice shows no price.
    EXPECT_EQ(TextAt(CHOICE_A + std::string("/Gold/Text")), "");
    EXPECT_NE(TextAt(CHOICE_B + std::string("/Gold/Text")).find("25"), std::string::npos);
    EXPECT_NE(TextAt(CHOICE_A + std::string("/Rate/Text")).find("40"), std::string::npos);
    EXPECT_NE(TextAt(CHOICE_B + std::string("/Rate/Text")).find("65"), std::string::npos);
    // The drawn rates are kept in the team's record and not just shown, which is what lets them be
    // saved with the run.
    EXPECT_EQ(team->QuestRate, (std::array<int, 2>{40, 65}));
    EXPECT_FALSE(Active(CLOSE));
}

TEST_F(QuestPanelTest, RatesSurviveAReloadAndAreDrawnAnewAfterClosing) {
    AddQuest(Outcome(ResultCode::None), Outcome(ResultCode::None), 0, 0, {40, 41}, {60, 61});
    GameObject* first = &Open()->gameObject();
    // Saved while the panel is open, after the rates 40 and 60 were drawn and before any choice.
    game::GameManager::Instance->SaveData();
    GameObject::Destroy(first);
    scene.driver.Step(1);
    // The table now draws differently; the saved rates must win.
    auto& select = scene.database->QuestData.QuestList.back().selects;
    // The new ranges can only give 10 and 20, so a 40 or 60 seen later must come from the saved
    // record.
    select[0].rates = {10, 11};
    select[1].rates = {20, 21};
    game::GameManager::Instance->LoadData();
    // Fetched again, since loading can leave the manager with a different record than the one held
    // before.
    team = game::GameManager::TeamRecord();
    ASSERT_EQ(team->QuestRate, (std::array<int, 2>{40, 60}));
    Open();
    EXPECT_NE(TextAt(CHOICE_A + std::string("/Rate/Text")).find("40"), std::string::npos);
    EXPECT_EQ(team->QuestRate, (std::array<int, 2>{40, 60}));
    ASSERT_TRUE(scene.driver.Tap(CHOICE_B));
    ASSERT_TRUE(scene.driver.Tap(CLOSE));
    // Closing returns the rates to -1, so the next quest draws its own: the last check below
    // expects 10 and 20 from the new ranges.
    EXPECT_EQ(team->QuestRate, (std::array<int, 2>{-1, -1}));
    // Closing also emptied the ID, so the quest has to be put back before it can be opened again.
    team->DungeonRecord->QuestID = "Trial";
    // Gives the closed window time to disappear, as the next one uses the same object paths.
    scene.driver.RunFor(0.4);
    Open();
    EXPECT_EQ(team->QuestRate, (std::array<int, 2>{10, 20}));
}

TEST_F(QuestPanelTest, ClosingEmptiesTheQuestBeforeItsActionWhichRunsOnce) {
    AddQuest(Outcome(ResultCode::None));
    Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    ASSERT_TRUE(scene.driver.Tap(CLOSE));
    scene.driver.Tap(CLOSE);  // the window is on its way out; a second tap must not act
    scene.driver.RunFor(0.5);
    EXPECT_EQ(closed, 1);
    // Taken inside the closing action, so it proves that the quest was already cleared when the
    // action ran.
    EXPECT_EQ(questIdAtClose, "");
    EXPECT_EQ(ratesAtClose, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(GameObject::Find("QuestPanel"), nullptr);
}

TEST_F(QuestPanelTest, AChoiceWithoutTheGoldChangesNothing) {
    // Choice A would cost 80 and pay 500, but the team holds only 30. Unchanged money shows that
    // neither the price nor the reward was applied.
    AddQuest(Outcome(ResultCode::Gold, 500), Outcome(ResultCode::None), 80, 0);
    team->Money = 30;
    auto* quest = Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    EXPECT_EQ(team->Money, 30);
    EXPECT_EQ(team->DungeonRecord->QuestID, "Trial");
    EXPECT_FALSE(quest->IsDecided());
    EXPECT_TRUE(Active(CHOICE_A));
    // The money clip only serves as a sign that the sounds are built; the sound expected here is
    // the error clip.
    if (Clip(game::SECode::Money)) EXPECT_EQ(LastClip(), game::SoundManager::Instance()->ErrorClip);
    // The other, free choice can still be taken.
    ASSERT_TRUE(scene.driver.Tap(CHOICE_B));
    EXPECT_TRUE(quest->IsDecided());
}

TEST_F(QuestPanelTest, AFailedPaidChoiceStillCostsItsGoldAndUsesTheQuestUp) {
    AddQuest(Outcome(ResultCode::Gold, 100, "", "won"), Outcome(ResultCode::None, 0, "", "lost", "Sigh"), 0, 20);
    team->Money = 50;
    Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_B));  // rate 0: always fails
    // Paying comes before the draw: 50 less the price of 20 leaves 30, and the failure gives
    // nothing back.
    EXPECT_EQ(team->Money, 30);
    EXPECT_EQ(team->DungeonRecord->QuestID, "");
    EXPECT_EQ(TextAt(INFO), "lost");
    EXPECT_EQ(TextAt(CLOSE + std::string("/Text")), "Sigh");
}

TEST_F(QuestPanelTest, ASuccessAndAFailurePlayTheirOwnSoundAndEffect) {
    // The template attaches its object to the parent it is given. Finding Spark under the panel's
    // Effect object therefore also proves where the panel placed it.
    game::PrefabData::RegisterTemplate("TestSpark", [](Transform* parent) {
        GameObject* o = GameObject::Create("Spark");
        o->transform().SetParent(parent);
        return o;
    });
    AddQuest(Outcome(ResultCode::None), Outcome(ResultCode::None));
    auto& selects = scene.database->QuestData.QuestList.back().selects;
    for (auto& select : selects) {
        // Choice A can only succeed and choice B can only fail, so each choice uses just its own
        // half of these settings. No failure effect is set, which is why B is expected to show
        // none.
        select.successSound = "se_Success";
        select.successEffect = "TestSpark";
        select.failSound = "se_Fail";
    }
    struct Case {
        const char* choice;
        game::SECode sound;
        bool effect;
    };
    for (Case c : {Case{CHOICE_A, game::SECode::Success, true}, Case{CHOICE_B, game::SECode::Fail, false}}) {
        SCOPED_TRACE(c.choice);
        // The first choice used the quest up, so the ID and rates are restored before the panel is
        // opened for the second.
        team->DungeonRecord->QuestID = "Trial";
        team->ResetQuestRate();
        GameObject* root = &Open()->gameObject();
        ASSERT_TRUE(scene.driver.Tap(c.choice));
        if (Clip(c.sound)) EXPECT_EQ(LastClip(), Clip(c.sound));
        EXPECT_EQ(GameObject::Find("QuestPanel/Window/Effect/Spark") != nullptr, c.effect);
        // Destroyed outright instead of closed; the step that follows lets it go before the next
        // panel is looked up under the same path.
        GameObject::Destroy(root);
        scene.driver.Step(1);
    }
}

TEST_F(QuestPanelTest, AHeroFelledByTheOutcomeIsOfferedNoWayOn) {
    AddQuest(Outcome(ResultCode::Gold, 5, "", "too late"));
    Open();
    // Set before the choice, so the hero is already down when the outcome is applied. The
    // outcome's text still appears, but there is no close button, and the closing action does not
    // run.
    hero->SetLP(0);  // as if the trap's blow had landed first
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    EXPECT_EQ(TextAt(INFO), "too late");
    EXPECT_FALSE(Active(CLOSE));
    EXPECT_EQ(closed, 0);
}

TEST_F(QuestPanelTest, EncountKeepsTheQuestTextAndStillOffersTheWayOn) {
    AddQuest(Outcome(ResultCode::Encount, 0, "", "never shown", "never"));
    Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    // This outcome leaves the quest's own text in place, so neither "never shown" nor the button
    // text "never" may appear.
    EXPECT_EQ(TextAt(INFO), "A sealed door.");
    EXPECT_EQ(TextAt(CLOSE + std::string("/Text")), game::UiFactory::UiText("Close"));
    // Without this check, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(game::UiFactory::UiText("Close").empty());
    EXPECT_TRUE(Active(CLOSE));
    EXPECT_EQ(director.refreshed, 1);
}

TEST_F(QuestPanelTest, WithoutASkillEngineALifeOutcomeIsRefusedBeforePaying) {
    // Removes the recorder installed by the set-up, so nothing is there to carry out a skill.
    game::RecordHooks::Reset();
    AddQuest(Outcome(ResultCode::Recovery, 20), Outcome(ResultCode::None), 10, 0);
    team->Money = 40;
    auto* quest = Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    // The panel looks for the engine before it takes the price of 10. The money stays at 40, and
    // the quest remains open for another choice.
    EXPECT_EQ(team->Money, 40);
    EXPECT_EQ(team->DungeonRecord->QuestID, "Trial");
    EXPECT_FALSE(quest->IsDecided());
    EXPECT_TRUE(std::any_of(scene.Warnings().begin(), scene.Warnings().end(),
                            [](const std::string& w) { return w.find("nothing was paid") != std::string::npos; }));
}

// With no quest to show there are no choices, but the player must not be stuck. Closing therefore
// still clears the ID and runs the action.
TEST_F(QuestPanelTest, AnUnknownQuestOnlyOffersLeavingAndLeavingClearsIt) {
    team->DungeonRecord->QuestID = "Nowhere";
    Open("Nowhere");
    EXPECT_FALSE(Active("QuestPanel/Window/Choices"));
    ASSERT_TRUE(Active(CLOSE));
    ASSERT_TRUE(scene.driver.Tap(CLOSE));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(questIdAtClose, "");
}

TEST_F(QuestPanelTest, TheSceneSkillEngineDeliversTheTrap) {
    // The recorder is removed first, so that the skill is carried out by the SkillDirector instead
    // of only being noted.
    game::RecordHooks::Reset();
    GameObject::Create("Skills")->AddComponent<game::SkillDirector>();
    AddQuest(Outcome(ResultCode::Damage, 30), Outcome(ResultCode::Recovery, 20), 0, 0);
    const int life = hero->GetLP();
    Open();
    ASSERT_TRUE(scene.driver.Tap(CHOICE_A));
    // The blow does not have to land at once, so the skill gets time to play out.
    scene.driver.RunFor(1.5);
    const int trap = game::QuestOutcome::LifePower(30, hero->GetMaxLP());
    EXPECT_LT(hero->GetLP(), life);
    // The loss must be above zero but at most the computed 30 percent amount, which leaves room
    // for a reduced blow. The lower bound stops at 0, as life does not go below that.
    EXPECT_GE(hero->GetLP(), std::max(0, life - trap));
}

TEST_F(QuestPanelTest, TheCatalogueFindsThePanelAndItsBotAnswersIt) {
    scene.database->PrefabData.QuestPrefab = "QuestPanel";
    // Registering comes before the lookup, because the panel is found by the name set in the
    // catalogue and not created directly.
    game::RegisterEventPanelPrefabs(scene.database->PrefabData);
    auto factory = game::PrefabData::GetTemplate(scene.database->PrefabData.QuestPrefab);
    ASSERT_TRUE(factory);
    AddQuest(Outcome(ResultCode::None, 0, "", "ok"), Outcome(ResultCode::None, 0, "", "ok"));
    GameObject* root = factory(nullptr);
    // The panel is used through its interface from here on, which shows that the object made by
    // the factory can be driven without knowing its controller class.
    auto* panel = dynamic_cast<game::IQuestPanel*>(root->GetComponent<game::CanvasQuestController>());
    ASSERT_NE(panel, nullptr);
    panel->SetQuest("Trial", &director, [this] { ++closed; });
    scene.driver.RunFor(0.4);
    // The bot chooses, then closes, then has nothing left to answer.
    for (int i = 0; i < 6 && game::PanelBots::Move(); ++i) scene.driver.RunFor(0.4);
    // Two moves are expected, one to choose and one to close. The limit of six keeps a bot that
    // always finds something to do from looping forever.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::Find("QuestPanel"), nullptr);
    // Once the panel is gone, no bot may still claim a move.
    EXPECT_FALSE(game::PanelBots::Move());
}

}  // namespace
