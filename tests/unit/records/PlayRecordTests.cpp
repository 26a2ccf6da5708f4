/*
 * Checks the progress kept for each difficulty, the upgrades bought with fame, and the developer
 * switches that override normal play. A play record is created when its difficulty is first used
 * and found again through the game record. Upgrade tests add a chosen amount of fame, buy, and
 * check both the new value and what is left. The final tests cover the switches on their own and a
 * hero built while they are on.
 */
#include "game/records/PlayRecord.h"

#include "RecordFixture.h"
#include "game/records/GameRecord.h"

namespace game::testing {
namespace {

class PlayRecordTest : public RecordTest {
  protected:
    // Looks the record up on every call, so a changed SelectDifficulty takes effect at the next
    // Play(). A reference kept from before the change would still show the former difficulty.
    PlayRecord& Play() { return *RunContext::PlayRecord(); }
};

TEST_F(PlayRecordTest, NewRecordAndFirstAccess) {
    GameRecord& record = *RunContext::GameRecord();
    EXPECT_EQ(record.ReleaseDifficuly, 0);
    // Asking for the count must not create a record; the first GetPlayRecord does that.
    EXPECT_EQ(record.GetPlayRecordCount(), 0);
    PlayRecord& play = record.GetPlayRecord();
    EXPECT_EQ(record.GetPlayRecordCount(), 1);
    EXPECT_EQ(play.GetFame(), 0);
    EXPECT_EQ(play.ReleaseJobList, std::vector<JobCode>{JobCode::Blacksmith});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(play.GetSpec(i).Spec, 1);
    EXPECT_EQ(play.BaseFood, 100);
    EXPECT_EQ(play.DiscoverDungeons, std::vector<DungeonCode>{DungeonCode::Plain});
    EXPECT_EQ(play.NewJob, JobCode::None);
    EXPECT_NE(play.TeamRecord, nullptr);
}

TEST_F(PlayRecordTest, DifficultiesKeepTheirOwnProgress) {
    GameRecord& record = *RunContext::GameRecord();
    Play().AddFame(30);
    record.SelectDifficulty = 2;
    EXPECT_EQ(Play().GetFame(), 0);
    EXPECT_EQ(Play().DifficultyNo, 2);
    // Selecting 2 adds one record beside that of difficulty 0. Difficulty 1 is not filled in, so
    // the count is 2 and not 3.
    EXPECT_EQ(record.GetPlayRecordCount(), 2);
    record.SelectDifficulty = 0;
    EXPECT_EQ(Play().GetFame(), 30);
    EXPECT_EQ(record.GetPlayRecordCount(), 2);
    // The released difficulty becomes the selected one plus one if that is higher: selecting 0
    // gives 1, selecting 2 gives 3, and selecting 0 again leaves 3.
    record.SetReleaseDificulty();
    EXPECT_EQ(record.ReleaseDifficuly, 1);
    record.SelectDifficulty = 2;
    record.SetReleaseDificulty();
    record.SelectDifficulty = 0;
    record.SetReleaseDificulty();
    EXPECT_EQ(record.ReleaseDifficuly, 3) << "never lowered";
}

TEST_F(PlayRecordTest, SpecUpgradeCosts) {
    // The cost rises by one every two levels: 1 and 2 cost 1, 3 and 4 cost 2, 5 and 6 cost 3.
    const int costs[] = {1, 1, 2, 2, 3, 3};
    for (int spec = 1; spec <= 6; ++spec) {
        SpecStatus status;
        status.Spec = spec;
        EXPECT_EQ(status.Cost(), costs[spec - 1]) << spec;
    }
    // Spec 3 costs 2. With 1 fame the refusal must leave both fame and spec untouched; the second
    // point lets the purchase through and spends both.
    Play().GetSpec(0).Spec = 3;
    Play().AddFame(1);
    EXPECT_FALSE(Play().SetSpecUp(0));
    EXPECT_EQ(Play().GetFame(), 1);
    EXPECT_EQ(Play().GetSpec(0).Spec, 3);
    Play().AddFame(1);
    EXPECT_TRUE(Play().SetSpecUp(0));
    EXPECT_EQ(Play().GetFame(), 0);
    EXPECT_EQ(Play().GetSpec(0).Spec, 4);
    Play().AddFame(50);
    // Valid indexes run from 0 to 9. The 50 fame is there so that the refusal can only come from
    // the index and not from the price.
    EXPECT_FALSE(Play().SetSpecUp(10));
    EXPECT_FALSE(Play().SetSpecUp(-1));
    EXPECT_EQ(Play().GetFame(), 50);
}

TEST_F(PlayRecordTest, FoodAndTakeOutUpgrades) {
    EXPECT_EQ(Play().GetFoodUpCost(), 1);
    // The price is BaseFood minus 99, so the steps from 100 cost 1 and 2. Three fame pays for
    // exactly two of them and the third is refused.
    Play().AddFame(3);
    EXPECT_TRUE(Play().SetFoodUp());
    EXPECT_EQ(Play().GetFoodUpCost(), 2);
    EXPECT_TRUE(Play().SetFoodUp());
    EXPECT_FALSE(Play().SetFoodUp());
    EXPECT_EQ(Play().BaseFood, 102);
    Play().BaseFood = 150;
    EXPECT_EQ(Play().GetFoodUpCost(), 51);

    std::vector<int> prices;
    // 900 is the sum of the three prices, 100 + 300 + 500, so fame ends at 0. Once the limit is
    // reached the cost is no longer positive, which ends the loop.
    Play().AddFame(900);
    while (Play().GetTakeoutCost() > 0) {
        prices.push_back(Play().GetTakeoutCost());
        EXPECT_TRUE(Play().SetTakeoutUp());
    }
    EXPECT_EQ(prices, (std::vector<int>{100, 300, 500}));
    EXPECT_EQ(Play().GetFame(), 0);
    // Fame is 0 here, so the purchases below can succeed only through freeEXP, which needs IsDebug
    // as well.
    run->Cheat.freeEXP = true;
    run->Cheat.IsDebug = true;
    EXPECT_FALSE(Play().SetTakeoutUp()) << "the limit of 3 holds with free upgrades";
    EXPECT_TRUE(Play().SetSpecUp(5));
    EXPECT_TRUE(Play().SetFoodUp());
    EXPECT_EQ(Play().GetFame(), 0) << "free upgrades pay nothing";
}

TEST_F(PlayRecordTest, TakeOutSlotsLeft) {
    Play().BaseTakeOut = 2;
    EXPECT_EQ(Play().GetTakeoutMax(), 2);
    for (int i = 0; i < 3; ++i)
        Play().TakeOutSkills.push_back(std::make_shared<SkillRecord>("Strike", 1, 0, 0));
    // Only cards marked as taken out use up a slot: of the three in the list one is marked, so 2 -
    // 1 = 1 is left.
    Play().TakeOutSkills[1]->SetIsTakeout(true);
    EXPECT_EQ(Play().GetTakeoutMax(), 1);
}

TEST_F(PlayRecordTest, DiscoveryReleasesOneJobEach) {
    // River counts once however often it is discovered: with Plain that makes two dungeons, and
    // the repeat releases no further job.
    Play().AddDiscoverField(DungeonCode::River);
    Play().AddDiscoverField(DungeonCode::River);
    EXPECT_EQ(Play().DiscoverDungeons.size(), 2u);
    ASSERT_EQ(Play().ReleaseJobList.size(), 2u);
    // Which job is released is left open; it must be the entry just appended and not the one held
    // from the start.
    EXPECT_EQ(Play().NewJob, Play().ReleaseJobList[1]);
    EXPECT_NE(Play().NewJob, JobCode::Blacksmith);
    Play().AddDiscoverField(DungeonCode::Forest);
    EXPECT_EQ(Play().ReleaseJobList.size(), 3u) << "the fixture has three jobs";
    // All three jobs are released by now, so a new dungeon has none to give. NewJob must go back
    // to None, or the previous release would still stand there.
    Play().AddDiscoverField(DungeonCode::Desert);
    EXPECT_EQ(Play().NewJob, JobCode::None);
    EXPECT_EQ(Play().ReleaseJobList.size(), 3u);
    EXPECT_TRUE(Play().GetIsJobRelease(JobCode::Hunter));
}

// The last dungeon leads nowhere: its clear adds no "None" dungeon and spends no job release.
TEST_F(PlayRecordTest, ClearingTheLastDungeonDiscoversNothing) {
    const size_t found = Play().DiscoverDungeons.size();
    const size_t released = Play().ReleaseJobList.size();
    Play().AddDiscoverField(DungeonCode::None);
    EXPECT_EQ(Play().DiscoverDungeons.size(), found);
    EXPECT_EQ(Play().ReleaseJobList.size(), released);
    EXPECT_EQ(Play().NewJob, JobCode::None);
}

TEST_F(PlayRecordTest, ClearLevelsKeepTheLowest) {
    EXPECT_EQ(Play().GetClearLevel(DungeonCode::Plain), 0);
    // Level 0 means no clear yet, so it must not win as the lowest: 7 is stored over it, 4
    // replaces 7, and 9 is ignored.
    Play().SetClearLevel(DungeonCode::Plain, 7);
    Play().SetClearLevel(DungeonCode::Plain, 4);
    Play().SetClearLevel(DungeonCode::Plain, 9);
    Play().SetClearLevel(DungeonCode::River, 2);
    EXPECT_EQ(Play().GetClearLevel(DungeonCode::Plain), 4);
    EXPECT_EQ(Play().GetClearLevel(DungeonCode::River), 2);
    // Three clears of Plain share one entry, and River has the other.
    EXPECT_EQ(Play().ClearStatuses.size(), 2u);
}

TEST_F(PlayRecordTest, FameBooking) {
    // Gained fame adds up apart from spendable fame, and booking it is the caller's job: add it,
    // then reset. Without the reset the same 8 would be booked again next time.
    Play().AddGainFame(5);
    Play().AddGainFame(3);
    EXPECT_EQ(Play().GetGainFame(), 8);
    Play().AddFame(Play().GetGainFame());
    Play().ResetGainFame();
    EXPECT_EQ(Play().GetFame(), 8);
    EXPECT_EQ(Play().GetGainFame(), 0);
}

TEST_F(PlayRecordTest, SortStepsThroughThreeOrders) {
    GameRecord& record = *RunContext::GameRecord();
    // The starting order is recorded too, so the fourth entry shows the third step wrapping round
    // to the first order.
    std::vector<Sort> seen{record.Sort()};
    for (int i = 0; i < 3; ++i) {
        record.ChangeSort();
        seen.push_back(record.Sort());
    }
    EXPECT_EQ(seen, (std::vector<Sort>{Sort::OrderAcquisition, Sort::OrderCategory, Sort::OrderCost,
                                       Sort::OrderAcquisition}));
}

TEST(DebugOperatorTest, MasterSwitchGatesEverySwitch) {
    // No fixture is needed, since the gate depends only on the operator's own IsDebug field.
    DebugOperator cheat;
    cheat.dontAutoSave = cheat.fullDifficulty = cheat.fullJob = cheat.freeEXP = cheat.freeMoney =
        cheat.freeAP = true;
    cheat.heroCritical = cheat.heroNodamage = cheat.heroSuperTough = cheat.enemyCritical =
        cheat.enemyNodamage = true;
    cheat.dropSkill = cheat.fullSkill = cheat.fullDungeon = cheat.boss = cheat.successed = cheat.failed =
        true;
    cheat.isFood = true;
    cheat.localize = 2;
    cheat.heroEXP = 50;
    cheat.skillLevel = 3;
    cheat.skill = {"Strike"};
    cheat.equipment = {EquipmentCode::Sack};
    cheat.quest = "LostCat";
    cheat.npc = NpcCode::Trade;
    // The lambda captures cheat by reference, so the same call reads the state before and after
    // IsDebug is set.
    auto switches = [&] {
        return std::vector<bool>{cheat.DontAutoSave(),  cheat.FullDifficulty(), cheat.FullJob(),
                                 cheat.FreeEXP(),       cheat.FreeMoney(),      cheat.FreeAP(),
                                 cheat.HeroCritical(),  cheat.HeroNodamage(),   cheat.HeroSuperTough(),
                                 cheat.EnemyCritical(), cheat.EnemyNodamage(),  cheat.DropSkill(),
                                 cheat.FullSkill(),     cheat.FullDungeon(),    cheat.Boss(),
                                 cheat.Successed(),     cheat.Failed(),         cheat.IsFood()};
    };
    // The raw fields are already set, yet each accessor must give its neutral answer: false, 0, an
    // empty text, None or no value.
    for (bool on : switches()) EXPECT_FALSE(on);
    EXPECT_EQ(cheat.Localize(), 0);
    EXPECT_EQ(cheat.HeroEXP(), 0);
    EXPECT_EQ(cheat.SkillLevel(), 0);
    EXPECT_FALSE(cheat.Skill().has_value());
    EXPECT_FALSE(cheat.Equipment().has_value());
    EXPECT_EQ(cheat.Quest(), "");
    EXPECT_EQ(cheat.NPC(), NpcCode::None);

    cheat.IsDebug = true;
    for (bool on : switches()) EXPECT_TRUE(on);
    EXPECT_EQ(cheat.Localize(), 2);
    EXPECT_EQ(cheat.HeroEXP(), 50);
    EXPECT_EQ(cheat.SkillLevel(), 3);
    EXPECT_EQ(cheat.Skill(), std::vector<std::string>{"Strike"});
    EXPECT_EQ(cheat.Quest(), "LostCat");
    EXPECT_EQ(cheat.NPC(), NpcCode::Trade);
    // The master switch is still on, so the missing values below come from the empty lists alone.
    cheat.skill.clear();
    cheat.equipment.clear();
    EXPECT_FALSE(cheat.Skill().has_value()) << "an empty list reads as absent";
    EXPECT_FALSE(cheat.Equipment().has_value());
}

TEST_F(PlayRecordTest, DeveloperHeroStartsWithExperienceAndAFullDeck) {
    run->Cheat.IsDebug = true;
    run->Cheat.heroEXP = 21;
    run->Cheat.fullSkill = true;
    UnitRecord hero(JobCode::Blacksmith, 0);
    EXPECT_EQ(hero.GetLevelStatus()[0], 3);
    // The deck is filled up to MAX_DECK, which is 300, instead of the three cards in the job's
    // row.
    ASSERT_EQ(hero.DeckRecord().SkillList.size(), 300u);
    // Which cards fill the deck is left open; each must resolve to a catalogue row and start at
    // level 1.
    for (const auto& card : hero.DeckRecord().SkillList) {
        EXPECT_NE(Db().SkillData.GetSkillParams(card->GetID()), nullptr);
        EXPECT_EQ(card->Level, 1);
    }
}

}  // namespace
}  // namespace game::testing
