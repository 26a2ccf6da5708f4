/*
 * Checks how a card works out its level, costs, use code and pictures from its own stored values
 * and the catalogue row its id names. Cards are built from id, level, power and order, then
 * changed and read back. Level has two parts, a stored one and a boost that ends with the battle,
 * and several tests turn on which of them a rule reads. Cost starts from the row and is then
 * altered by a change or replaced by a fixed value until the card is used.
 */
#include "game/records/SkillRecord.h"

#include "RecordFixture.h"
#include "engine/io/Json.h"

namespace game::testing {
namespace {

class SkillRecordTest : public RecordTest {};

TEST_F(SkillRecordTest, AddLevelNeverGoesBelowOne) {
    struct Case {
        // 3 - 5 would give -2 and is raised to 1, while 3 - 2 lands exactly on the limit.
        int start, add, expected;
    } cases[] = {{1, -1, 1}, {3, -5, 1}, {3, -2, 1}, {2, 1, 3}, {1, 0, 1}};
    for (const auto& c : cases) {
        SkillRecord card("Strike", c.start, 0, 0);
        card.AddLevel(c.add);
        EXPECT_EQ(card.Level, c.expected) << c.start << " + " << c.add;
    }
}

TEST_F(SkillRecordTest, SkillPointCostFollowsOverridesLevelAndFloor) {
    // Strike costs 1 SP and has no level code; Bomb costs 2 SP and 2 MP and lowers both from level 2.
    SkillRecord strike("Strike", 1, 0, 0);
    EXPECT_EQ(strike.GetSkillPoint(), 1);
    // 1 - 2 gives -1, which is shown as 0. The next change of 2 counts from the row cost again, 1
    // + 2 = 3.
    strike.ChangePoint(-2);
    EXPECT_EQ(strike.GetSkillPoint(), 0) << "a cost never goes below 0";
    strike.ChangePoint(2);
    EXPECT_EQ(strike.GetSkillPoint(), 3) << "ChangePoint replaces, it does not add";
    // The earlier change of 2 is still set, yet the result is 7 and not 9.
    strike.SetSkillPoint(7);
    EXPECT_EQ(strike.GetSkillPoint(), 7) << "a fixed cost replaces row cost and change";
    // Using the card drops both the fixed cost and the change, so the row cost of 1 returns.
    strike.Used();
    EXPECT_EQ(strike.GetSkillPoint(), 1);

    SkillRecord bomb("Bomb", 1, 0, 0);
    EXPECT_EQ(bomb.GetSkillPoint(), 2);
    EXPECT_EQ(bomb.GetMaterialPoint(), 2);
    // With the boost the card would reach level 3, but the stored level is still 1, so the cost
    // stays at 2.
    bomb.AddChangeInnerLevel(2);
    EXPECT_EQ(bomb.GetSkillPoint(), 2) << "the battle boost does not count for CostDown";
    bomb.AddLevel(1);
    EXPECT_EQ(bomb.GetSkillPoint(), 1);
    EXPECT_EQ(bomb.GetMaterialPoint(), 1);
    bomb.AddLevel(3);
    EXPECT_EQ(bomb.GetSkillPoint(), 1) << "more levels do not lower the cost further";
    bomb.SetSkillPoint(0);
    bomb.ChangePoint(-1);
    EXPECT_EQ(bomb.GetSkillPoint(), 0);
}

TEST_F(SkillRecordTest, NoConsumptionTestsTheStoredLevel) {
    SkillRecord potion("Potion", 1, 0, 0);
    EXPECT_EQ(potion.GetUseCode(), UseCode::Consumption);
    // Boosting to level 3 keeps the card consumable; one stored level is enough to lift that.
    potion.AddChangeInnerLevel(2);
    EXPECT_EQ(potion.GetUseCode(), UseCode::Consumption);
    potion.AddLevel(1);
    EXPECT_EQ(potion.GetUseCode(), UseCode::None);
    SkillRecord bomb("Bomb", 3, 0, 0);
    EXPECT_EQ(bomb.GetUseCode(), UseCode::Consumption) << "only NoConsumption lifts consumption";
}

TEST_F(SkillRecordTest, LevelReadsBoostAndDeveloperBonus) {
    SkillRecord card("Strike", 2, 0, 0);
    card.AddChangeInnerLevel(3);
    EXPECT_EQ(card.GetLevel(true), 2);
    EXPECT_EQ(card.GetLevel(false), 5);
    // The bonus of 4 goes on top of both readings once debug is on: 2 + 4 = 6 and 2 + 3 + 4 = 9.
    run->Cheat.skillLevel = 4;
    EXPECT_EQ(card.GetLevel(true), 2) << "switch ignored while the master switch is off";
    run->Cheat.IsDebug = true;
    EXPECT_EQ(card.GetLevel(true), 6);
    EXPECT_EQ(card.GetLevel(false), 9);
    // Ends the boost of 3 but not the bonus, leaving 2 + 4 = 6.
    card.FinishedBattle();
    EXPECT_EQ(card.GetLevel(false), 6);
}

TEST_F(SkillRecordTest, LoadedCardFindsItsRowOnFirstUse) {
    SkillRecord original("Bomb", 2, 7, 4);
    SkillRecord loaded;
    // FromJson returns an error when it fails, so an empty result means success.
    ASSERT_FALSE(engine::FromJson(engine::ToJson(original), loaded).has_value());
    EXPECT_EQ(loaded.Order(), 4);
    EXPECT_EQ(loaded.Power(), 7);
    EXPECT_EQ(loaded.GetCategoryCode(), CategoryCode::AttackChemical);
    // Bomb costs 1 only from level 2, so this shows that the level was loaded and the row was
    // found.
    EXPECT_EQ(loaded.GetSkillPoint(), 1);
    EXPECT_TRUE(loaded.IsGetAttribute(AttributeCode::None));
    EXPECT_FALSE(loaded.IsGetAttribute(AttributeCode::Fire));
}

TEST_F(SkillRecordTest, PicturesAndColoursComeFromTheCatalogue) {
    auto& sprites = Db().SpriteData;
    sprites.SkillCategorySpriteList = {SkillCategorySprite{CategoryCode::Guard, "icon-guard"}};
    sprites.ConsumptionCard = Color{0.5f, 0.25f, 1.0f, 1.0f};
    // Index 1 is the Block row in the fixture's hero list.
    Db().SkillData.HeroSkillList[1].Icon = "card-block";
    SkillRecord block("Block", 1, 0, 0);
    EXPECT_EQ(block.GetIcon(), "card-block");
    EXPECT_EQ(block.GetCategoryIcon(), "icon-guard");
    // A category without a sprite entry gives an empty name.
    EXPECT_EQ(SkillRecord("Strike", 1, 0, 0).GetCategoryIcon(), "");
    Color bomb = SkillRecord("Bomb", 1, 0, 0).GetCardColor();
    EXPECT_FLOAT_EQ(bomb.g, 0.25f);
    sprites.DungeonInfoSpriteList = {"room-battle", "room-boss", "room-quest", "room-npc"};
    DungeonRecord quest(DungeonCode::Plain, 1);
    // A quest id alone turns a plain dungeon's empty picture into the quest one.
    quest.QuestID = "LostCat";
    EXPECT_EQ(quest.GetIcon(), "room-quest");
    EXPECT_EQ(DungeonRecord(DungeonCode::Plain, 1).GetIcon(), "");
}

TEST_F(SkillRecordTest, UnknownIdLeavesNoRowAndSafeDefaults) {
    SkillRecord card("NoSuchSkill", 1, 0, 0);
    EXPECT_EQ(card.SkillParams(), nullptr);
    EXPECT_EQ(card.GetSkillPoint(), 0);
    EXPECT_EQ(card.GetUseCode(), UseCode::None);
    // Describing a card without a row works even with no user.
    EXPECT_EQ(card.GetInfo(nullptr), "");
}

}  // namespace
}  // namespace game::testing
