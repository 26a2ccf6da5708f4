/*
 * Checks what playing a card costs: how conditions change the skill points asked, which pools are
 * paid, and when a request is refused or costs nothing. GetSkillPoint is called directly for
 * previews, while real payments go through Use and RunUntilIdle and are read from the hero's
 * remaining points and from `results`. The hero starts with 5 skill, 2 arrow and 20 material
 * points, and the expected values are counted from there. Loops that play several cards clear
 * `results` each time, because the fixture keeps adding to it.
 */
#include "BattleFixture.h"
#include "game/records/ConditionRecord.h"

namespace game::test {
namespace {

class SkillCostTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The rows "Cost0" to "Cost4" cost what their names say, so a case can build the ID from
        // its number.
        for (int cost = 0; cost <= 4; ++cost) AddSkill("Cost" + std::to_string(cost), {}).SkillPoint = cost;
        ConditionParams& zero = AddCondition("Free", {ConditionCode::CostZero});
        // This condition wears off completely the first time it is put to use. The two discounts
        // below set no wear and stay as they are.
        zero.Dicrease = DicreaseCode::Boot;
        zero.DicreaseAmount = DicreaseAmountCode::All;
        AddCondition("Thrift", {ConditionCode::CostMinus});
        AddCondition("Bulk", {ConditionCode::CostMinus_Over});
    }
};

TEST_F(SkillCostTest, CostConditionsCombine) {
    struct Case {
        int cost;
        bool minus, over;
        int expected;
    };
    // Thrift takes 1 off but never goes below 0. Bulk takes 1 off a cost of 3 or more and is
    // judged after Thrift: 4 goes to 3 and then 2, while 3 goes to 2, which is too cheap for Bulk,
    // and stays there.
    const Case cases[] = {
        {3, true, false, 2}, {3, false, true, 2}, {3, true, true, 2},   {4, true, true, 2},
        {2, false, true, 2}, {0, true, false, 0}, {4, false, false, 4}, {1, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << " minus " << c.minus << " over " << c.over);
        // A new hero for each case starts without conditions, so the discounts of one case don't
        // leak into the next.
        UnitRecord& hero = CreateHero();
        if (c.minus) hero.ConditionRecord().SetCondition("Thrift", 1);
        if (c.over) hero.ConditionRecord().SetCondition("Bulk", 1);
        SkillRecord card("Cost" + std::to_string(c.cost), 1, 0, 0);
        // Passing false asks for a preview, which reads the conditions without wearing them.
        EXPECT_EQ(SkillDirector::GetSkillPoint(card, hero, false), c.expected);
    }
}

TEST_F(SkillCostTest, CostZeroWearsOnlyWhenPaid) {
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Free", 1);
    auto card = Card("Cost3");
    EXPECT_EQ(SkillDirector::GetSkillPoint(*card, hero, false), 0);
    EXPECT_EQ(hero.ConditionRecord().ConditionStatuses.at(0)->Power, 1) << "a preview wears nothing";

    Use(card, hero);
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 5) << "the free use paid nothing";
    // Paid for real the condition wore to 0 and the finish's wear-off removed it.
    EXPECT_TRUE(hero.ConditionRecord().ConditionStatuses.empty());
}

// The large-cost discount is asked on every payment, also for a card too cheap for it, unless a free
// cost ends the reckoning first; a discount that wears on use shows which were asked.
TEST_F(SkillCostTest, LargeCostDiscountIsAskedUnlessTheCostIsFree) {
    // Each time this discount is asked it loses 1, so its remaining strength counts the questions.
    ConditionParams& bulk = AddCondition("WornBulk", {ConditionCode::CostMinus_Over});
    bulk.Dicrease = DicreaseCode::Boot;
    bulk.DicreaseAmount = DicreaseAmountCode::Minus;
    struct Case {
        const char* id;
        bool free;
        int spLeft, bulkLeft;
    };
    // All start with 5 points and a discount of strength 3. Cost1 pays the full 1, yet the
    // discount wears to 2; Cost4 pays 4 - 1 = 3 and leaves 2; with "Free" nothing is paid and the
    // discount keeps its 3.
    const Case cases[] = {
        {"Cost1", false, 4, 2},
        {"Cost4", false, 2, 2},
        {"Cost4", true, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.free ? " free" : ""));
        UnitRecord& hero = CreateHero();
        hero.ConditionRecord().SetCondition("WornBulk", 3);
        if (c.free) hero.ConditionRecord().SetCondition("Free", 1);
        // The preview runs before the real use and must not wear the discount, or `bulkLeft` would
        // come out lower.
        EXPECT_EQ(SkillDirector::GetSkillPoint(*Card(c.id), hero, false), 5 - c.spLeft) << "the preview";
        results.clear();
        Use(Card(c.id), hero);
        RunUntilIdle();
        EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
        EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), c.spLeft);
        // "WornBulk" was set first, so it is status 0; the assertion keeps the index below valid.
        ASSERT_FALSE(hero.ConditionRecord().ConditionStatuses.empty());
        EXPECT_EQ(hero.ConditionRecord().ConditionStatuses[0]->Power, c.bulkLeft);
    }
}

TEST_F(SkillCostTest, ShortPointsAndSonglessMusicAreRefusedBeforePaying) {
    // Each cost is one more than the hero has: 3 arrows against 2, 21 material against 20. Tune is
    // affordable, so its refusal comes from the missing song alone.
    AddSkill("Volley", {}, CategoryCode::AttackRange).ArrowPoint = 3;
    AddSkill("Brew", {}, CategoryCode::AttackChemical).MaterialPoint = 21;
    AddSkill("Tune", {}, CategoryCode::Music).SkillPoint = 1;
    AddCondition("Ballad", {}, ConditionCategory::Song);
    UnitRecord& hero = CreateHero();
    hero.DecresePoint(PointCode::SkillPoint, 2);  // 3 left

    struct Case {
        const char* id;
        SkillResultCode expected;
    };
    const Case cases[] = {
        {"Cost4", SkillResultCode::ShortSkillPoint},
        {"Volley", SkillResultCode::ShortArrowPoint},
        {"Brew", SkillResultCode::ShortMaterialPoint},
        {"Tune", SkillResultCode::OutOfPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        results.clear();
        Use(Card(c.id), hero);
        RunUntilIdle();
        EXPECT_EQ(results, std::vector<SkillResultCode>{c.expected});
        // A refusal must leave all three pools as they were, also the ones that would have been
        // enough.
        EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 3);
        EXPECT_EQ(hero.GetPoint(PointCode::ArrowPoint), 2);
        EXPECT_EQ(hero.GetPoint(PointCode::MaterialPoint), 20);
    }

    // With a song condition in place the same card goes through and pays its 1 point, from 3 to 2.
    hero.AddCondition("Ballad", 1);
    results.clear();
    Use(Card("Tune"), hero);
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 2);
}

TEST_F(SkillCostTest, PaysEveryPoolAndCountsMaterialForTheTurn) {
    SkillParams& row = AddSkill("Bomb", {}, CategoryCode::AttackChemical);
    row.SkillPoint = 2;
    row.ArrowPoint = 1;
    row.MaterialPoint = 4;
    UnitRecord& hero = CreateHero();
    Use(Card("Bomb"), hero);
    RunUntilIdle();
    // The pools drop from 5, 2 and 20 by the costs 2, 1 and 4; the material spent is also added to
    // the turn's count.
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 3);
    EXPECT_EQ(hero.GetPoint(PointCode::ArrowPoint), 1);
    EXPECT_EQ(hero.GetPoint(PointCode::MaterialPoint), 16);
    EXPECT_EQ(hero.MaterialNumInTurn, 4);
}

TEST_F(SkillCostTest, RowsWithoutCategoryPayNoSkillPoints) {
    SkillParams& row = AddSkill("Reflex", {}, CategoryCode::None);
    row.SkillPoint = 2;
    row.ArrowPoint = 1;
    UnitRecord& hero = CreateHero();
    Use(Card("Reflex"), hero);
    RunUntilIdle();
    // Without a category the skill cost of 2 is ignored, but the arrow is still paid.
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 5);
    EXPECT_EQ(hero.GetPoint(PointCode::ArrowPoint), 1);
}

TEST_F(SkillCostTest, DealAndReserveListsSkipCostsAndFreeApSkipsThemForUse) {
    SkillParams& row = AddSkill("Cost9", {});
    // A cost of 9 is more than the hero's 5 points, so a finished request proves that the cost was
    // skipped.
    row.SkillPoint = 9;
    row.DealElement = {Element(SkillCode::Charge, TargetCode::Self, 2)};
    UnitRecord& hero = CreateHero();

    // Use() is fixed to BootCode::Use, so the deal request is built by hand with the same kind of
    // callback.
    director->SetSkill(SkillStatus(Card("Cost9"), BootCode::Deal, &hero, nullptr,
                                   [this](SkillResultCode r) { results.push_back(r); }));
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 2);

    // Both flags are set on the fixture's run, which is built anew for each test, so the cheat
    // doesn't reach other tests.
    run->Cheat.IsDebug = true;
    run->Cheat.freeAP = true;
    results.clear();
    Use(Card("Cost9"), hero);
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 5);
}

}  // namespace
}  // namespace game::test
