/*
 * Checks what a dungeon field holds after it is set up as a battle, boss, quest or NPC field. Each
 * test builds a DungeonRecord from a dungeon code and a progress number, calls one of its setters,
 * then reads the monsters, rewards and icon. Levels also depend on the team and difficulty held by
 * RunContext, so the fixture initialises the team first. Where rewards are random, the tests check
 * ranges, multiples or shares and not exact values.
 */
#include "game/records/DungeonRecord.h"

#include "RecordFixture.h"

namespace game::testing {
namespace {

class DungeonRecordTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        // The base set-up runs first, so that the team is taken from the run prepared for this
        // test.
        team = RunContext::TeamRecord();
        team->Init();
    }
    TeamRecord* team = nullptr;
};

TEST_F(DungeonRecordTest, QuestBattlePlacesMonstersAndPaysNothing) {
    DungeonRecord field(DungeonCode::Plain, 3);
    std::vector<std::string> two{"Goblin", "Slime"};
    // A list of names fixes the monsters and pays no reward; passing null instead lets the field
    // choose its own.
    field.SetNormalBattle(&two);
    ASSERT_EQ(field.GetMosnterCount(), 2);
    EXPECT_EQ(field.Monsters[0]->PositionNo, 0);
    EXPECT_EQ(field.Monsters[1]->PositionNo, 1);
    EXPECT_EQ(field.Monsters[1]->UnitID(), "Slime1");
    EXPECT_EQ(field.RewardStatus->Money, 0);
    EXPECT_TRUE(field.RewardStatus->Skills.empty());
    std::vector<std::string> one{"Goblin"};
    field.SetNormalBattle(&one);
    ASSERT_EQ(field.GetMosnterCount(), 1);
    // A lone monster stands at position 1, while a pair fills 0 and 1.
    EXPECT_EQ(field.Monsters[0]->PositionNo, 1);
    // Goblin and Slime took numbers 0 and 1, so the new Goblin gets 2 although the earlier
    // monsters have been replaced.
    EXPECT_EQ(field.Monsters[0]->UnitNumber(), 2) << "unit numbers keep counting within the field";
}

TEST_F(DungeonRecordTest, FloorLevelFollowsProgressAndDifficulty) {
    team->progress = 4;
    DungeonRecord field(DungeonCode::Plain, 5);
    EXPECT_EQ(field.GetFloorLevel(), 5);
    field.SetNormalBattle(nullptr);
    ASSERT_EQ(field.GetMosnterCount(), 2);
    EXPECT_EQ(field.Monsters[0]->GetLevel(), 5);
    RunContext::GameRecord()->SelectDifficulty = 3;
    // The team is asked for again after the difficulty changes, so the test does not rely on the
    // old pointer still naming the current team.
    team = RunContext::TeamRecord();
    team->Init();
    team->progress = 4;
    // The start of 4 plus progress 4 gives 8, against 1 + 4 = 5 before. The reward level stays at
    // 1, so difficulty does not raise it.
    EXPECT_EQ(field.GetFloorLevel(), 8) << "level 1 at difficulty 3 starts at 4";
    EXPECT_EQ(field.GetRewardLevel(), 1);
}

TEST_F(DungeonRecordTest, NormalFieldsPayGoldAndAboutHalfOfferSkills) {
    int offers = 0;
    const int fields = 400;
    for (int i = 0; i < fields; ++i) {
        DungeonRecord field(DungeonCode::Plain, 1);
        field.SetNormalBattle(nullptr);
        EXPECT_EQ(field.BattleCategory, BattleCategory::Normal);
        // Slime is worth 5 x (5..15), the goblin nothing.
        EXPECT_GE(field.RewardStatus->Money, 25);
        EXPECT_LE(field.RewardStatus->Money, 75);
        if (!field.RewardStatus->Skills.empty()) {
            EXPECT_EQ(field.RewardStatus->Skills.size(), 3u);
            ++offers;
        }
        EXPECT_EQ(field.GetIconIndex(), 0);
    }
    // For 400 fields at even odds the standard deviation of the share is 0.025, so the margin of
    // 0.08 is just over three deviations.
    EXPECT_NEAR(offers / double(fields), 0.5, 0.08);
    run->Cheat.dropSkill = true;
    run->Cheat.IsDebug = true;
    // By chance alone, 20 offers in a row would come about once in a million runs, so this shows
    // that the forcing works.
    for (int i = 0; i < 20; ++i) {
        DungeonRecord field(DungeonCode::Plain, 1);
        field.SetNormalBattle(nullptr);
        EXPECT_FALSE(field.RewardStatus->Skills.empty());
    }
}

TEST_F(DungeonRecordTest, BossFieldsOfferEquipmentSkillsAndTowerMaterial) {
    struct Case {
        DungeonCode code;
        int progress;
        bool materialCard;
        BattleCategory category;
        // Material is expected only when both conditions hold: the dungeon is the Tower and the
        // deck has a card that needs material.
        bool material;
    } cases[] = {{DungeonCode::Plain, 10, true, BattleCategory::DungeonBoss, false},
                 {DungeonCode::Plain, 20, false, BattleCategory::DungeonBoss, false},
                 {DungeonCode::Plain, 30, false, BattleCategory::LastBoss1, false},
                 {DungeonCode::Tower, 10, false, BattleCategory::DungeonBoss, false},
                 {DungeonCode::Tower, 10, true, BattleCategory::DungeonBoss, true}};
    for (const auto& c : cases) {
        // Each case starts from a fresh team. Otherwise the Bomb added in the first case could
        // still be in the deck for the fourth, which expects no material.
        team->Init();
        if (c.materialCard)
            team->HeroRecord->DeckRecord().AddSkillList(
                DeckRecord::DeckType::Normal, std::make_shared<SkillRecord>("Bomb", 1, 0, 0), 1, false);
        DungeonRecord field(c.code, c.progress);
        field.SetBossField(c.progress);
        SCOPED_TRACE(::testing::Message() << ToString(c.code) << " " << c.progress);
        EXPECT_EQ(field.BattleCategory, c.category);
        ASSERT_EQ(field.GetMosnterCount(), 1);
        EXPECT_EQ(field.Monsters[0]->UnitCode(), "Ogre");
        EXPECT_EQ(field.Monsters[0]->PositionNo, 1);
        EXPECT_EQ(field.RewardStatus->IsMaterial, c.material);
        EXPECT_EQ(field.RewardStatus->Specials.size(), 3u);
        EXPECT_EQ(field.RewardStatus->Skills.size(), 3u);
        // Ogre: Count 2, so 3 x 3 x (5..15).
        EXPECT_EQ(field.RewardStatus->Money % 9, 0);
        EXPECT_GE(field.RewardStatus->Money, 45);
        EXPECT_LE(field.RewardStatus->Money, 135);
        EXPECT_EQ(field.GetIconIndex(), 1);
    }
}

TEST_F(DungeonRecordTest, RandomFieldKindsAndDeveloperForcing) {
    DungeonRecord quest(DungeonCode::Plain, 2);
    quest.SetRandomField(true, true, 0);
    EXPECT_EQ(quest.QuestID, "LostCat") << "a field chosen for both holds the quest";
    EXPECT_EQ(quest.GetMosnterCount(), 0);
    EXPECT_EQ(quest.GetIconIndex(), 2);
    DungeonRecord npc(DungeonCode::Plain, 2);
    npc.SetRandomField(false, true, 0);
    EXPECT_EQ(npc.NpcID, NpcCode::Trade);
    EXPECT_EQ(npc.GetIconIndex(), 3);
    // Raising the NPC's level to 5 puts it out of reach of a field at progress 2, which leaves no
    // candidate.
    Db().NpcData.NpcList[0]._dungeonLevel = 5;
    DungeonRecord fallback(DungeonCode::Plain, 2);
    fallback.SetRandomField(false, true, 0);
    EXPECT_EQ(fallback.NpcID, NpcCode::None);
    EXPECT_GT(fallback.GetMosnterCount(), 0) << "no NPC for the level falls back to a battle";
    // A field that has not been set up has no icon, hence -1; the set-up kinds give 0 for a
    // battle, 1 for a boss, 2 for a quest and 3 for an NPC.
    EXPECT_EQ(DungeonRecord(DungeonCode::Plain, 0).GetIconIndex(), -1);

    run->Cheat.IsDebug = true;
    run->Cheat.quest = "Forced";
    run->Cheat.npc = NpcCode::Levelup;
    DungeonRecord left(DungeonCode::Plain, 2), right(DungeonCode::Plain, 2);
    // Neither flag asks for a quest or NPC here, so the forced values decide: index 0 gets the NPC
    // and index 1 the quest.
    left.SetRandomField(false, false, 0);
    right.SetRandomField(false, false, 1);
    EXPECT_EQ(left.NpcID, NpcCode::Levelup);
    EXPECT_EQ(right.QuestID, "Forced");
    DungeonRecord drawnQuest(DungeonCode::Plain, 2);
    // Index 0 would get the forced NPC, but the quest flag comes first.
    drawnQuest.SetRandomField(true, false, 0);
    EXPECT_EQ(drawnQuest.QuestID, "Forced") << "every quest floor uses the forced quest";
}

}  // namespace
}  // namespace game::testing
