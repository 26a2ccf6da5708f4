/*
 * Tests the monster, dungeon, equipment, job, condition, quest and NPC tables of the shared
 * fixture. Plain lookups are checked for which row wins when a code occurs twice and for null when
 * it does not occur. Random picks are drawn many times from a fixed seed, then compared as sets,
 * counts or ranges. Texts depend on the global hooks and the current catalogue, so tests that
 * change either put it back before they end.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DataTestSupport.h"
#include "engine/core/Random.h"

namespace game {
namespace {

using test::Fixture;

// Draws many encounters and counts which group (named by its first monster) came up.
std::map<std::string, int> DrawGroups(DungeonCode code, int floor, bool isBoss, int draws = 900) {
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
        const auto* group = Fixture().MonsterData.GetMonsterParamsGroup(code, floor, isBoss);
        if (!group) {
            ++seen["<none>"];
            continue;
        }
        // Reading the first monster requires a group with at least one id; it identifies the group
        // because the fixture's groups start with different monsters.
        ++seen[group->front()];
    }
    return seen;
}

TEST(MonsterData, EncounterGroupsByFloor) {
    engine::Random::InitState(11);
    struct Case {
        DungeonCode code;
        int floor;
        std::set<std::string> groups;  // first monster of each possible group
    };
    // Plain adds groups as the floor rises: one at 0, two at 7, three at 12. Tower swaps them
    // instead, one group for each of the floors 10, 15 and 25, and offers all three at 35.
    const Case cases[] = {
        {DungeonCode::Plain, 0, {"Slime"}},
        {DungeonCode::Plain, 7, {"Slime", "Bat"}},
        {DungeonCode::Plain, 12, {"Slime", "Bat", "Golem"}},
        {DungeonCode::Tower, 10, {"Slime"}},
        {DungeonCode::Tower, 15, {"Bat"}},
        {DungeonCode::Tower, 25, {"Golem"}},
        {DungeonCode::Tower, 35, {"Slime", "Bat", "Golem"}},
        {DungeonCode::River, 3, {"<none>"}},
    };
    for (const auto& c : cases) {
        const auto seen = DrawGroups(c.code, c.floor, false);
        std::set<std::string> keys;
        for (const auto& [name, count] : seen) {
            keys.insert(name);
            // Equal chance: each group near its share (900 draws, generous bounds).
            const double share = 900.0 / c.groups.size();
            // With three possible groups the share is 300, so each count must lie between 240 and
            // 360; with two it is 450, giving 360 to 540.
            EXPECT_GT(count, share * 0.8) << ToString(c.code) << " floor " << c.floor << " " << name;
            EXPECT_LT(count, share * 1.2) << ToString(c.code) << " floor " << c.floor << " " << name;
        }
        // The loop above visits only groups that came up; this comparison also catches an expected
        // group that was never drawn.
        EXPECT_EQ(keys, c.groups) << ToString(c.code) << " floor " << c.floor;
    }
}

TEST(MonsterData, FirstRosterOfTheCodeAndBossRosters) {
    // The second Plain roster (an ogre) is never used; bosses come from the boss rosters.
    EXPECT_EQ(DrawGroups(DungeonCode::Plain, 0, false, 50).count("Ogre"), 0u);
    const auto* boss = Fixture().MonsterData.GetMonsterParamsGroup(DungeonCode::Plain, 10, true);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(*boss, std::vector<std::string>{"Ogre"});
    // The address is compared, so the caller receives the catalogue's own vector and must not keep
    // it beyond the catalogue.
    EXPECT_EQ(boss, &Fixture().MonsterData.BossHavitatList[0].Groups[0].MonsterIDs);  // the list itself
    // Tower has normal encounters but no boss for this call, and null is the answer rather than a
    // normal group.
    EXPECT_EQ(Fixture().MonsterData.GetMonsterParamsGroup(DungeonCode::Tower, 5, true), nullptr);
}

TEST(MonsterData, TowerFloorBands) {
    // Both edges of each band are listed: 10 still belongs to the band starting at 0, and 11 opens
    // the next. Above 30 the start returns to 0.
    const std::pair<int, int> cases[] = {{0, 0},   {10, 0},  {11, 11}, {20, 11},
                                         {21, 21}, {30, 21}, {31, 0},  {99, 0}};
    for (auto [floor, start] : cases) EXPECT_EQ(MonsterData::TowerFloorBandStart(floor), start) << floor;
}

TEST(MonsterData, MonsterLookupSearchesNormalBossThenOther) {
    const auto& monsters = Fixture().MonsterData;
    std::vector<std::string> order;
    for (const auto* m : monsters.GetMonsterParamList()) order.push_back(m->UnitCode);
    // The joined list runs normal, boss, other: three normal monsters, then Ogre, then Rubble.
    EXPECT_EQ(order, (std::vector<std::string>{"Slime", "Bat", "Golem", "Ogre", "Rubble"}));
    EXPECT_EQ(monsters.GetMonsterParams("Rubble"), &monsters.OtherList[0]);
    EXPECT_EQ(monsters.GetMonsterParams("Golem")->Metamorphose(), "Rubble");
    EXPECT_EQ(monsters.GetMonsterParams("Slime")->Personas(), std::vector<std::string>{"Poison"});
    EXPECT_EQ(monsters.GetMonsterParams("Bat")->AttackRate, 80);
    EXPECT_EQ(monsters.GetMonsterParams("Slime")->AttackRate, 100);  // default
    EXPECT_TRUE(monsters.GetMonsterParams("Slime")->IsRandomSkillOrder);
    EXPECT_EQ(monsters.GetMonsterParams("slime"), nullptr);
}

TEST(DungeonParams, StartEnemyLevel) {
    struct Case {
        int level, difficulty, expected;
    };
    // The numbers fit 10 × (level - 1) + 1 + level × difficulty. Level 2 at difficulty 3 gives 10
    // + 1 + 6 = 17. Level 0 gives -9 at any difficulty, so the result is not clamped to 1.
    const Case cases[] = {{1, 0, 1}, {2, 0, 11}, {3, 0, 21}, {1, 3, 4}, {2, 3, 17}, {0, 0, -9}, {0, 5, -9}};
    for (const auto& c : cases) {
        DungeonParams dungeon;
        dungeon._dungeonLevel = c.level;
        EXPECT_EQ(dungeon.StartEnemyLevel(c.difficulty), c.expected) << c.level << " at " << c.difficulty;
        // The overload without an argument takes the difficulty from this hook and must agree with
        // the explicit one.
        MasterDataHooks::Get().GetSelectDifficulty = [d = c.difficulty] { return d; };
        EXPECT_EQ(dungeon.StartEnemyLevel(), c.expected);
        MasterDataHooks::Reset();
    }
}

TEST(DungeonData, FirstRowOfTheCode) {
    test::LanguageScope english(1);
    const auto* plain = Fixture().DungeonData.GetDungeonParams(DungeonCode::Plain);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetName(), "Grassland");
    EXPECT_EQ(plain->DungeonLevel(), 1);
    EXPECT_EQ(plain->Parts.GroundOptionMarge, 3);
    EXPECT_TRUE(plain->Parts.IsRoadRotateY);
    EXPECT_EQ(plain->Parts.BranchPrefab, "signpost");
    EXPECT_EQ(Fixture().DungeonData.GetDungeonParams(DungeonCode::Tower)->IncreaseEnemyLevel(), 2);
    // The code is a valid enum member, but the fixture has no row for it.
    EXPECT_EQ(Fixture().DungeonData.GetDungeonParams(DungeonCode::Marsh), nullptr);
}

// Replaces skill descriptions with the id in angle brackets, so the expected texts show where a
// description goes without depending on its wording. The hooks are reset after each test, even one
// that failed.
class EquipmentInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        MasterDataHooks::Get().DescribeHeroSkill = [](const std::string& id) { return "<" + id + ">"; };
    }
    void TearDown() override { MasterDataHooks::Reset(); }
};

TEST_F(EquipmentInfo, DescriptionWithAndWithoutSpecAndSkill) {
    struct Case {
        const char* id;
        int language;
        std::string expected;
    };
    // The equipment's own text comes first, then a line for the spec and a line for the skill when
    // it has them; Sack has neither and gets no line break. Cannon's last line joins the interval,
    // the moment of action and the skill: "Every 3 turns, ", "At turn start, ", "<Spark>".
    const Case cases[] = {
        {"Sack", 1, "Carry 2 more items."},
        {"Gloves", 1, "Stronger grip.\nStr name +10%"},
        {"Cannon", 1, "30% chance.\nEvery 3 turns, At turn start, <Spark>"},
        {"Stone", 1, "Critical +5\nDex name +5%\nWhen attacking, <Spark>"},
        {"Stone", 0, "会心+5\nDexの名が5%上がる\n攻撃時、<Spark>"},
    };
    for (const auto& c : cases) {
        // Set directly instead of through LanguageScope, whose destructor resets every hook and
        // would drop the skill description after the first case.
        MasterDataHooks::Get().GetLocalizeNo = [no = c.language] { return no; };
        const auto* equipment = Fixture().EquipmentData.GetEquipmentParams(c.id);
        ASSERT_NE(equipment, nullptr) << c.id;
        EXPECT_EQ(equipment->GetInfo(1, Fixture().LocalizeData), c.expected) << c.id;
        // The level argument does not change the text.
        EXPECT_EQ(equipment->GetInfo(7, Fixture().LocalizeData), c.expected) << c.id;
    }
}

TEST_F(EquipmentInfo, UsesTheCurrentCatalogue) {
    test::LanguageScope english(1);
    MasterDataHooks::Get().DescribeHeroSkill = [](const std::string& id) { return "<" + id + ">"; };
    // The overload that takes no texts reads them from the current catalogue, so one must be set
    // before the call.
    DatabaseOperator::SetCurrent(&Fixture());
    EXPECT_EQ(Fixture().EquipmentData.GetEquipmentParams("Gloves")->GetInfo(1),
              "Stronger grip.\nStr name +10%");
    // Cleared again so that later tests do not depend on a catalogue left over from this one.
    DatabaseOperator::SetCurrent(nullptr);
}

TEST(EquipmentData, LookupSearchesBothListsInOrder) {
    const auto& equipment = Fixture().EquipmentData;
    EXPECT_EQ(equipment.GetAllList().size(), 6u);
    // The id "Sack" is in both lists; a value of 2 shows that the first list's row was taken.
    EXPECT_EQ(equipment.GetEquipmentParams("Sack")->Value(), 2);  // not the spare in the other list
    EXPECT_EQ(equipment.GetEquipmentParams("Dice"), &equipment.OtherEquipmentList[0]);
    EXPECT_EQ(equipment.GetEquipmentParams("Cannon")->IntervalCode(), IntervalCode::Turn);
    EXPECT_EQ(equipment.GetEquipmentParams("Cannon")->ActionCode(), SkillActionCode::TurnStart);
    EXPECT_EQ(equipment.GetEquipmentParams("Gloves")->SpecCode(), SpecCode::Str);
    // Equipment without a spec reports None, which is -1. A zero default would wrongly read as
    // Str.
    EXPECT_EQ(equipment.GetEquipmentParams("Sack")->SpecCode(), SpecCode::None);
    EXPECT_EQ(equipment.GetEquipmentParams("Box"), nullptr);
}

TEST(JobData, JobListBeforeAdvancedJobs) {
    test::LanguageScope english(1);
    const auto& jobs = Fixture().JobData;
    EXPECT_EQ(jobs.GetJobParams(JobCode::Blacksmith)->GetName(), "Smith");
    // A skill listed twice stays twice, so the order and number of entries both matter.
    EXPECT_EQ(jobs.GetJobParams(JobCode::Blacksmith)->Skills,
              (std::vector<std::string>{"Strike", "Strike", "Hammer", "Shield"}));
    EXPECT_EQ(jobs.GetJobParams(JobCode::Savant), &jobs.JobAdvanceList[1]);
    EXPECT_EQ(jobs.GetJobParams(JobCode::Tinker), nullptr);
}

TEST(ConditionData, JoinedListsAndFirstMatch) {
    const auto& conditions = Fixture().ConditionData;
    std::vector<std::string> ids;
    for (const auto* c : conditions.GetConditionParamsList()) ids.push_back(c->ID);
    // Joining does not remove duplicates: "Twin" stands fourth, from the good list, and again
    // seventh.
    EXPECT_EQ(ids, (std::vector<std::string>{"Charge", "Rage", "Critical", "Twin", "Poison", "TimerBomb",
                                             "Twin", "Wing", "Blessing", "Tough"}));
    // "Twin" is both good and bad: the good list comes first.
    EXPECT_EQ(conditions.GetConditionParams("Twin")->Category, ConditionCategory::Good);
    // An empty id finds no row, so a caller with an unset id gets null.
    EXPECT_EQ(conditions.GetConditionParams(""), nullptr);
    EXPECT_EQ(conditions.GetConditionParams("charge"), nullptr);
    // A code listed twice stays twice, so it counts twice wherever the code is asked for.
    EXPECT_EQ(conditions.GetConditionParams("Rage")->ConditionCodes(),
              (std::vector<ConditionCode>{ConditionCode::AttackUp, ConditionCode::AttackUp}));
    const auto* poison = conditions.GetConditionParams("Poison");
    EXPECT_EQ(poison->Skill(), "PoisonTick");
    EXPECT_EQ(poison->BootCode(), SkillActionCode::TurnEnd);
    EXPECT_TRUE(poison->IsInsertInfo());
    EXPECT_TRUE(conditions.GetConditionParams("TimerBomb")->UnResist());
    EXPECT_TRUE(conditions.GetConditionParams("Blessing")->IsDungeon());
    EXPECT_FALSE(conditions.GetConditionParams("Rage")->IsDungeon());
}

// Draws a choice's success rate many times and returns the lowest and highest seen.
std::pair<int, int> RateRange(const QuestParams& quest, int no) {
    // Both start outside the expected rates, so the first draw replaces them.
    int low = 1000, high = -1000;
    // The default range holds 40 values, 50 to 89. With 2000 draws, missing either end is very
    // unlikely.
    for (int i = 0; i < 2000; ++i) {
        const int rate = quest.GetRate(no);
        low = std::min(low, rate);
        high = std::max(high, rate);
    }
    return {low, high};
}

TEST(QuestData, SuccessRateRanges) {
    engine::Random::InitState(5);
    const auto* well = Fixture().QuestData.GetQuestParam("Well");
    const auto* shrine = Fixture().QuestData.GetQuestParam("Shrine");
    ASSERT_TRUE(well && shrine);
    // A pair of numbers is a range whose end is excluded, so {60, 61} can only give 60. A list
    // that is not a pair, with three entries or none, falls back to the default range.
    EXPECT_EQ(RateRange(*well, 0), std::make_pair(60, 60));    // {60, 61}: the upper bound is never drawn
    EXPECT_EQ(RateRange(*well, 1), std::make_pair(50, 89));    // three entries: the default range
    EXPECT_EQ(RateRange(*shrine, 0), std::make_pair(50, 89));  // no entries: the default range
    EXPECT_EQ(well->selects[0].GetSuccesRate(), 60);
}

TEST(QuestData, ChoicesAndOutcomes) {
    test::LanguageScope english(1);
    const auto& quests = Fixture().QuestData;
    const auto* well = quests.GetQuestParam("Well");
    EXPECT_EQ(well->GetInfo(), "An old well.");
    EXPECT_EQ(well->GetButtonName(1), "Leave");
    EXPECT_EQ(well->GetCost(1), 5);
    EXPECT_EQ(well->GetSuccessedResult(0)->ReusltCode, ResultCode::Gold);
    // The placeholder is still in the text: GetInfo returns the pattern, and filling in the amount
    // is left to the caller.
    EXPECT_EQ(well->GetSuccessedResult(0)->GetInfo(), "Found {0} gold.");
    EXPECT_EQ(well->GetFailedResult(1)->Code, "WellBattle");
    EXPECT_TRUE(well->GetFailedResult(1)->IsForce);
    EXPECT_EQ(well->selects[0].SuccessSound(), "coin");
    // A choice that does not exist gives nothing rather than reading past the list.
    EXPECT_EQ(well->GetSuccessedResult(2), nullptr);
    EXPECT_EQ(well->GetCost(-1), 0);
    EXPECT_EQ(well->GetButtonName(5), "");
    EXPECT_EQ(quests.GetQuestParam("Nope"), nullptr);
    EXPECT_EQ(quests.GetQuestBattleParams("WellBattle")->Money, 30);
    EXPECT_EQ(quests.GetQuestBattleParams("Nope"), nullptr);
    EXPECT_EQ(QuestData::DICE_RATE, 70);
}

TEST(QuestData, RandomQuestDrawsEveryQuest) {
    engine::Random::InitState(9);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) seen.insert(Fixture().QuestData.GetRandomQuest());
    // Comparing sets shows both that each quest can come up and that nothing else does.
    EXPECT_EQ(seen, (std::set<std::string>{"Well", "Shrine"}));
    // With no quests to draw from, the result is an empty id rather than an index into an empty
    // list.
    EXPECT_EQ(QuestData{}.GetRandomQuest(), "");
}

TEST(NpcData, DrawFiltersByDungeonLevel) {
    engine::Random::InitState(13);
    struct Case {
        int level;
        std::set<NpcCode> codes;
    };
    // An NPC qualifies once the dungeon level reaches its own, so the sets only grow. At -1 nobody
    // qualifies and None is returned. Recovery has level 1, so it is absent at 0 and present at 1.
    const Case cases[] = {{-1, {NpcCode::None}},
                          {0, {NpcCode::Trade}},
                          {1, {NpcCode::Trade, NpcCode::Recovery}},
                          {3, {NpcCode::Trade, NpcCode::Recovery, NpcCode::Levelup}}};
    for (const auto& c : cases) {
        std::set<NpcCode> seen;
        for (int i = 0; i < 200; ++i) seen.insert(Fixture().NpcData.GetRandomNPC(c.level));
        // The exact comparison catches an NPC let in too early as well as one that is never drawn.
        EXPECT_EQ(seen, c.codes) << "level " << c.level;
    }
    test::LanguageScope english(1);
    EXPECT_EQ(Fixture().NpcData.GetParams(NpcCode::Recovery)->Caption(), "Herbalist");
    EXPECT_EQ(Fixture().NpcData.GetParams(NpcCode::Recovery)->DungeonLevel(), 1);
    EXPECT_EQ(Fixture().NpcData.GetParams(NpcCode::Remove), nullptr);
}

}  // namespace
}  // namespace game
