/*
 * Pins down the quest odds: drawing a success rate for each of two choices, judging a roll against
 * a rate, and taking a percentage of maximum life. The drawn pair stays in the team's QuestRate,
 * where -1 marks an entry still to be drawn. Teams and quests are built by hand, without the
 * record fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "game/data/QuestParams.h"
#include "game/records/DebugOperator.h"
#include "game/records/QuestOutcome.h"
#include "game/records/TeamRecord.h"

namespace game {
namespace {

// A pair such as {40, 41} is expected to give 40, so the tests can name exact results in spite of
// the random draw.
QuestParams QuestWithRates(std::vector<int> a, std::vector<int> b) {
    QuestParams q;
    q.code = "Q";
    q.selects.resize(2);
    q.selects[0].rates = std::move(a);
    q.selects[1].rates = std::move(b);
    return q;
}

TEST(QuestOutcome, RatesAreDrawnOnceAndKeptUntilReset) {
    engine::Random::InitState(7);
    TeamRecord team;
    team.HeroRecord = std::make_shared<UnitRecord>();
    QuestParams quest = QuestWithRates({40, 41}, {60, 61});
    EXPECT_TRUE(QuestOutcome::DrawRates(team, quest));
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{40, 60}));
    // Drawn rates stand even if the draw would now give something else.
    QuestParams redrawn = QuestWithRates({10, 11}, {20, 21});
    EXPECT_FALSE(QuestOutcome::DrawRates(team, redrawn));
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{40, 60}));
    // One undrawn entry is enough to draw both afresh.
    team.QuestRate[1] = -1;
    EXPECT_TRUE(QuestOutcome::DrawRates(team, redrawn));
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{10, 20}));
}

TEST(QuestOutcome, TheDiceLiftsOnlyRatesBelowSeventy) {
    TeamRecord team;
    // DrawRates takes the hero's equipment into account, so the team needs a hero.
    team.HeroRecord = std::make_shared<UnitRecord>();
    team.HeroRecord->EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Dice", 1));
    ASSERT_TRUE(team.HeroRecord->EquipmentRecord().IsEquipment(EquipmentCode::Dice));
    QuestOutcome::DrawRates(team, QuestWithRates({55, 56}, {80, 81}));
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{70, 80}));
    team.ResetQuestRate();
    // This is the boundary: 69 is lifted by one and 70 stays. Without the reset above, the former
    // 70 and 80 would simply be kept.
    QuestOutcome::DrawRates(team, QuestWithRates({69, 70}, {70, 71}));
    EXPECT_EQ(team.QuestRate, (std::array<int, 2>{70, 70}));
}

TEST(QuestOutcome, ARollFailsFromTheRateUpwardsAndTheSwitchesForceIt) {
    DebugOperator off;
    struct Case {
        int rate;
        int failures;  // rolls of 0..99 that fail
    };
    // A roll fails when it is equal to or above the rate, so 100 minus the rate fail: at 70 the
    // rolls 70 to 99 fail, which is 30.
    for (Case c : {Case{0, 100}, Case{100, 0}, Case{70, 30}, Case{1, 99}}) {
        int failures = 0;
        for (int roll = 0; roll < 100; ++roll) failures += QuestOutcome::IsFailed(roll, c.rate, off);
        EXPECT_EQ(failures, c.failures) << "rate " << c.rate;
    }
    EXPECT_FALSE(QuestOutcome::IsFailed(69, 70, off));
    EXPECT_TRUE(QuestOutcome::IsFailed(70, 70, off));

    DebugOperator succeed, fail, both;
    ASSERT_FALSE(engine::FromJson(R"({"IsDebug":true,"successed":true})", succeed));
    ASSERT_FALSE(engine::FromJson(R"({"IsDebug":true,"failed":true})", fail));
    ASSERT_FALSE(engine::FromJson(R"({"IsDebug":true,"successed":true,"failed":true})", both));
    // Each roll would give the opposite result without its switch. When both are set, failure
    // wins.
    EXPECT_FALSE(QuestOutcome::IsFailed(99, 0, succeed));
    EXPECT_TRUE(QuestOutcome::IsFailed(0, 100, fail));
    EXPECT_TRUE(QuestOutcome::IsFailed(0, 100, both));
}

TEST(QuestOutcome, LifePowerRoundsUpAPercentOfTheMaximum) {
    EXPECT_EQ(QuestOutcome::LifePower(30, 50), 15);
    // 10 percent of 55 is 5.5 and becomes 6; below, 20.2 becomes 21. An exact 15 stays as it is.
    EXPECT_EQ(QuestOutcome::LifePower(10, 55), 6);
    EXPECT_EQ(QuestOutcome::LifePower(20, 101), 21);
    EXPECT_EQ(QuestOutcome::LifePower(0, 80), 0);
}

}  // namespace
}  // namespace game
