/*
 * Drives the battle scene through saves and endings: stored runs are resumed and fought out by a
 * bot, a run serialised in mid-turn is read back, and a temporary card cost is followed past three
 * ways a battle can end. Saved records are installed in GameManager before Enter, so the scene
 * starts from them. Tests that fight several battles in one body clear the world and the recorded
 * lists, then call SetUp themselves.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BattleScenario.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/Prefs.h"
#include "game/battle/BattleBot.h"
#include "game/ui/ButtonCardController.h"
#include "game/records/GameRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"

namespace game::scenario {
namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// emptiness.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saved runs resume in their battle and the bot fights each to a decision.
TEST_F(BattleScenario, SavedBattlesResumeAndAreFoughtToTheEnd) {
    for (const char* name : {"plain_first_battle", "plain_battle", "plain_boss"}) {
        SCOPED_TRACE(name);
        auto record = std::make_shared<GameRecord>();
        const std::string text = ReadFile(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/" + name + ".json");
        ASSERT_FALSE(text.empty());
        auto error = engine::FromJson(text, *record);
        ASSERT_FALSE(error) << error->message;
        GameManager::SetGameRecord(record);
        ASSERT_NE(GameManager::DungeonRecord(), nullptr);
        const size_t monsters = GameManager::DungeonRecord()->Monsters.size();
        ASSERT_GT(monsters, 0u);
        Enter();
        WaitForHand();
        EXPECT_EQ(Director().ButtonCards.size(), Hero().DeckRecord().DealCards.size());
        EXPECT_GT(Director().ButtonCards.size(), 0u);
        // Zero lets the bot move on the first check; after that a move at 10.00 is followed by one
        // no earlier than 10.35 in engine time.
        double next = 0;
        driver.StepUntil(
            [&] {
                if (engine::Time::timeAsDouble() >= next) {
                    BattleBot::Move();
                    next = engine::Time::timeAsDouble() + 0.35;
                }
                return !curtainScenes.empty() || !results.empty();
            },
            300);
        // StepUntil can also stop at its time limit, so the outcome is tested here: a battle with
        // no curtain, the hero alive and food left fails.
        EXPECT_TRUE(!curtainScenes.empty() || Hero().GetLP() <= 0 ||
                    GameManager::TeamRecord()->GetFood() <= 0);
        // Entries left in the two lists would meet the next battle's stop condition after a single
        // move.
        world.Clear();
        curtainScenes.clear();
        results.clear();
        SetUp();
    }
}

// A save written in the middle of a hero's turn finds its hand again: the same cards, no new deal,
// and the turn is not counted twice.
TEST_F(BattleScenario, ReloadInTheMiddleOfAHeroTurnRebuildsTheHand) {
    SetField({"FieldSlime", "Crow"});
    Enter();
    WaitForHand();
    std::vector<std::string> hand;
    // IDs are kept as text because the record is replaced below; their order counts, as the
    // rebuilt buttons are compared index by index.
    for (const auto& card : Hero().DeckRecord().DealCards) hand.push_back(card->GetID());
    const int turns = GameManager::TeamRecord()->SumBattleTurn;
    const std::string saved = engine::ToJson(*GameManager::GameRecord());

    world.Clear();
    SetUp();
    auto record = std::make_shared<GameRecord>();
    ASSERT_FALSE(engine::FromJson(saved, *record));
    GameManager::SetGameRecord(record);
    Enter();
    driver.RunFor(0.5);
    ASSERT_EQ(Director().ButtonCards.size(), hand.size());
    for (size_t i = 0; i < hand.size(); ++i)
        EXPECT_EQ(Director().ButtonCards[i]->SkillRecord->GetID(), hand[i]);
    EXPECT_EQ(Hero().DeckRecord().DealCards.size(), hand.size());
    EXPECT_EQ(GameManager::TeamRecord()->SumBattleTurn, turns);
    EXPECT_TRUE(Director().IsHeroCommand());
}

// A workbench makes the cards in the hand cheaper for as long as they stay there. However the battle
// ends, the cards still in the hand lose the change: it must neither reach the save nor the next battle.
TEST_F(BattleScenario, HandCostChangesEndWithTheBattle) {
    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"won", [&] { Monster(0).SetDamage(999, true); }},
        {"lost", [&] { Hero().SetDamage(999, true); }},
        {"starved", [&] { GameManager::TeamRecord()->Food = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        SetField({"Boulderback"});
        Enter();
        WaitForHand();
        Hero().AddPoint(PointCode::SkillPoint, 5);
        const SkillRecordPtr workbench = GiveCard("Workbench");
        ASSERT_TRUE(driver.Tap(PathOf(ViewOf(workbench)))) << driver.lastError();
        WaitIdle();
        // Copying the list keeps hold of the same card objects, so their costs can still be read
        // after the battle, whatever became of the hand.
        const std::vector<SkillRecordPtr> hand = Hero().DeckRecord().DealCards;
        ASSERT_FALSE(hand.empty());
        for (const SkillRecordPtr& card : hand) ASSERT_EQ(card->GetChangeSkillPoint(), -1) << card->GetID();

        c.end();
        Director().UpdataStatus();
        ASSERT_TRUE(manager->IsBattleFinish);
        driver.RunFor(3.5);
        for (const SkillRecordPtr& card : hand) EXPECT_EQ(card->GetChangeSkillPoint(), 0) << card->GetID();
        const std::string saved = engine::ToJson(*GameManager::GameRecord());
        EXPECT_EQ(saved.find("\"_changeSkillPoint\":-1"), std::string::npos);
        // This is the save already in the store, not the one serialised above. It must not be
        // empty, or the search below would pass without proving anything.
        const std::string stored = engine::Prefs::GetString(GameManager::SaveKey(), "");
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.find("\"_changeSkillPoint\":-1"), std::string::npos);
        world.Clear();
        curtainScenes.clear();
        results.clear();
        SetUp();
    }
}

}  // namespace
}  // namespace game::scenario
