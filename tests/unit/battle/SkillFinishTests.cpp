/*
 * Plays cards through the battle engine until it goes idle, then checks what a finished skill
 * leaves behind. The fixture registers one condition per wear trigger, the tests put them on a
 * unit at power 5, and the powers read back afterwards show which triggers fired and how often.
 * Two table-driven tests cover the user's and the target's side. The others cover the order of
 * refresh, callback and cost reset, and a card whose skill was never registered.
 */
#include "BattleFixture.h"
#include "game/records/RecordHooks.h"
#include "game/records/ConditionRecord.h"

namespace game::test {
namespace {

// Counts the refreshes the engine asks of the scene's director.
struct CountingDirector {
    int Refreshes = 0;
};

class SkillFinishTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddMonster("Blob", 1000);
        // Only the first entry spells out std::pair; the element type is deduced from it, and the
        // bare braces that follow convert to it.
        for (auto [id, code] : {std::pair{"OnUse", DicreaseCode::UsedSkill},
                                {"OnAttackUse", DicreaseCode::UsedAttackSkill},
                                {"OnGuardUse", DicreaseCode::UsedDefenseSkill},
                                {"OnAttacking", DicreaseCode::Attacking},
                                {"OnDefense", DicreaseCode::Defense},
                                {"OnDamaged", DicreaseCode::DefenseDamaged},
                                {"OnPhysical", DicreaseCode::DefenseDamagedPhysical}}) {
            ConditionParams& row = AddCondition(id, {ConditionCode::None});
            row.Dicrease = code;
            row.DicreaseAmount = DicreaseAmountCode::Minus;
        }
    }
    // Applies the ids in list order, each at power 5, so a later 5 means untouched, 4 one wear and
    // 3 two.
    static void Hold(UnitRecord& unit, std::initializer_list<const char*> ids) {
        for (const char* id : ids) unit.ConditionRecord().SetCondition(id, 5);
    }
    // Returns powers by position, without ids, so expected lists must follow the order given to
    // Hold. No case wears a condition more than twice, so none gets from 5 down to zero.
    static std::vector<int> Powers(UnitRecord& unit) {
        std::vector<int> out;
        for (const auto& s : unit.ConditionRecord().ConditionStatuses) out.push_back(s->Power);
        return out;
    }
};

TEST_F(SkillFinishTest, UserConditionsWearByTheSkillsCategory) {
    SkillElement hit = Element(SkillCode::Damage, TargetCode::Enemy, 1);
    // Two repetitions separate per-hit wear from per-card wear: OnAttacking goes 5 to 3, while
    // OnUse and OnAttackUse go only to 4.
    hit.boot = 2;
    AddSkill("Reflex", {}, CategoryCode::None);
    AddSkill("Cut", {hit}, CategoryCode::AttackPhysical);
    AddSkill("Acid", {hit}, CategoryCode::AttackChemical);
    AddSkill("Wall", {}, CategoryCode::Guard);
    AddSkill("Song", {}, CategoryCode::Special);
    struct Case {
        const char* id;
        std::vector<int> expected;  // OnUse, OnAttackUse, OnGuardUse, OnAttacking
    };
    // Category None wears nothing, not even OnUse, whereas Special wears OnUse alone.
    const Case cases[] = {
        {"Reflex", {5, 5, 5, 5}}, {"Cut", {4, 4, 5, 3}},  // Attacking wears once per damage repetition
        {"Acid", {4, 4, 5, 3}},   {"Wall", {4, 5, 4, 5}}, {"Song", {4, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UnitRecord& hero = CreateHero();
        CreateMonsters({"Blob"});
        Hold(hero, {"OnUse", "OnAttackUse", "OnGuardUse", "OnAttacking"});
        Use(Card(c.id), hero);
        RunUntilIdle();
        EXPECT_EQ(Powers(hero), c.expected);
    }
}

TEST_F(SkillFinishTest, HitsWearTheTargetsDefenceConditions) {
    AddSkill("Cut", {Element(SkillCode::Damage, TargetCode::Enemy, 3)}, CategoryCode::AttackPhysical);
    AddSkill("Acid", {Element(SkillCode::Damage, TargetCode::Enemy, 3)}, CategoryCode::AttackChemical);
    AddSkill("Tap", {Element(SkillCode::Damage, TargetCode::Enemy, 3)}, CategoryCode::AttackPhysical);
    struct Case {
        const char* id;
        int guard;
        std::vector<int> expected;  // OnDefense, OnDamaged, OnPhysical
    };
    // Tap has the same element and category as Cut; only the guard differs. Its 3 damage against a
    // guard of 10 leaves nothing to get through, so being attacked still wears OnDefense but the
    // two damage triggers stay at 5.
    const Case cases[] = {
        {"Cut", 0, {4, 4, 4}}, {"Acid", 0, {4, 4, 5}}, {"Tap", 10, {4, 5, 5}},  // no damage through the guard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UnitRecord& hero = CreateHero();
        UnitRecord& blob = *CreateMonsters({"Blob"})[0];
        // The guard must be up before the card is played, since the hit is resolved against it.
        blob.SetStance(StanceCode::Guard, c.guard);
        Hold(blob, {"OnDefense", "OnDamaged", "OnPhysical"});
        Use(Card(c.id), hero);
        RunUntilIdle();
        EXPECT_EQ(Powers(blob), c.expected);
    }
}

TEST_F(SkillFinishTest, FinishRefreshesAnswersThenEndsTheCardsCostChange) {
    AddSkill("Cut", {Element(SkillCode::Damage, TargetCode::Enemy, 3)}, CategoryCode::AttackPhysical)
        .SkillPoint = 2;
    // A cost of 9 is more than the 4 points left after Cut, so this card gets refused.
    AddSkill("Dear", {}).SkillPoint = 9;
    SkillParams& potion = AddSkill("Potion", {}, CategoryCode::Item);
    potion.UseCode = UseCode::Consumption;
    CountingDirector scene;
    RecordHooks::Get().StatusChanged = [&scene] { ++scene.Refreshes; };
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});

    auto cut = Card("Cut");
    cut->ChangePoint(-1);
    // 99 is neither the lowered change nor the reset value, so a callback that never runs fails
    // the check below.
    int changeSeenByCallback = 99;
    // Goes to the director directly so that the callback can sample the card's cost change at the
    // moment the result is reported.
    director->SetSkill(SkillStatus(cut, BootCode::Use, &hero, nullptr, [&](SkillResultCode r) {
        results.push_back(r);
        changeSeenByCallback = cut->GetChangeSkillPoint();
    }));
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
    // The base cost of 2 with a change of -1 makes 1 point paid.
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 4) << "paid the lowered cost";
    // Together with the next check this fixes the order: the callback still sees -1, and the
    // change is back to 0 only afterwards.
    EXPECT_EQ(changeSeenByCallback, -1);
    EXPECT_EQ(cut->GetChangeSkillPoint(), 0);
    EXPECT_EQ(scene.Refreshes, 1);
    EXPECT_EQ(hero.AttackPhysicaNum, 1);

    Use(Card("Dear"), hero);
    RunUntilIdle();
    EXPECT_EQ(scene.Refreshes, 1) << "a refused card refreshes nothing";

    Use(Card("Potion"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.ConsumptionSkillNum, 1);
    // The potion raises the consumption count and must leave the physical attack count from Cut
    // alone.
    EXPECT_EQ(hero.AttackPhysicaNum, 1);
    EXPECT_EQ(scene.Refreshes, 2);
}

TEST_F(SkillFinishTest, UnknownSkillIsDroppedWithAWarning) {
    UnitRecord& hero = CreateHero();
    std::vector<std::string> warnings;
    int token =
        engine::Debug::AddListener([&](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(m);
        });
    Use(Card("Nowhere"), hero);
    RunUntilIdle();
    // Removed before the assertions, because a failing ASSERT returns early and the listener holds
    // a reference to the local warnings.
    engine::Debug::RemoveListener(token);
    EXPECT_TRUE(results.empty());
    // ASSERT rather than EXPECT, as the next line indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos);
}

}  // namespace
}  // namespace game::test
