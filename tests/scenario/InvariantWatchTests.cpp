/*
 * Breaks the game's records on purpose and checks that the watch reports the right rule in the
 * right words. Two tests call the check directly and read its list of messages, where an empty
 * list means that all rules hold. The last one lets the watch run with the frames and expects the
 * process to die.
 */
#include <gtest/gtest.h>

#include "BattleScenario.h"
#include "game/battle/SkillDirector.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/InvariantWatch.h"

namespace game::scenario {
namespace {

// Puts the messages on one line for the failure output.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "; ";
    return out;
}

TEST_F(BattleScenario, TheWatchFindsARealBattleSoundAndNamesWhatBreaks) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    EXPECT_TRUE(InvariantWatch::Check().empty()) << Joined(InvariantWatch::Check());

    GameManager::TeamRecord()->Money = -5;
    auto& deck = Hero().DeckRecord();
    // The same card is now in both piles. Only the pointer is added, so popping it below restores
    // the deck.
    deck.DisCards.push_back(deck.DealCards.front());
    const auto broken = InvariantWatch::Check();
    ASSERT_EQ(broken.size(), 2u) << Joined(broken);
    // The order counts: the money rule reports ahead of the deck rule.
    EXPECT_EQ(broken[0], "money is -5");
    EXPECT_NE(broken[1].find("is in the hand and in the discard pile"), std::string::npos) << broken[1];
    deck.DisCards.pop_back();
    GameManager::TeamRecord()->Money = 0;
}

TEST_F(BattleScenario, LeavingABattleWithASkillRequestQueuedIsReported) {
    world.RegisterScene(ToString(SceneName::Dungeon), [](engine::World&) {});
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    WaitIdle();
    ASSERT_NE(SkillDirector::Instance, nullptr);
    // This only requests the change. No frame is stepped afterwards, so the battle and its skill
    // director are still there for the rest of the test.
    world.LoadScene(ToString(SceneName::Dungeon));
    EXPECT_TRUE(InvariantWatch::Check().empty()) << "an idle skill engine may be left";

    SkillDirector::Instance->SetSkill(
        SkillStatus(Hero().DeckRecord().DealCards.front(), BootCode::Use, &Hero(), nullptr, nullptr));
    const auto broken = InvariantWatch::Check();
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    // Finding the text at position 0 means that the message starts with it.
    EXPECT_EQ(broken[0].rfind("the battle ends with 1 skill request(s) queued", 0), 0u) << broken[0];
}

TEST_F(BattleScenario, ABrokenRuleStopsTheGameLoudlyAtTheFramesEnd) {
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetField({"FieldSlime"});
    Enter();
    CreateInvariantWatch();
    driver.Step(3);
    EXPECT_GE(InvariantWatch::FramesChecked(), 3);
    GameManager::TeamRecord()->Food = -1;
    // The fatal step happens in the child alone, so the parent still holds the broken food value
    // and puts it back below.
    EXPECT_DEATH(driver.Step(1), "Invariant broken at frame [0-9]+ .*scene \"Battle\":\n  food is -1");
    GameManager::TeamRecord()->Food = 0;
}

}  // namespace
}  // namespace game::scenario
