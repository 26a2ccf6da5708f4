/*
 * Pins down the number SkillDirector::GetSkillPower gives for a single element of a card, without
 * running a skill through the queue. A test builds an element with Hit or Element, puts
 * conditions, equipment or a stance on the hero, then asks through Power, which wraps the call in
 * a throwaway card. The expected values share one shape: base plus rate times power, rounded up,
 * with charge and condition amounts added on top. Power asks for real unless told otherwise, so
 * where a condition is set to wear, the order of the calls in a test matters.
 */
#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "game/records/ConditionRecord.h"
#include "game/records/EquipmentStatus.h"
#include "game/records/RecordHooks.h"

namespace game::test {
namespace {

class SkillPowerTest : public BattleFixture {
  protected:
    // A damage element scaling with the card's own power, so the power source is the card's.
    static SkillElement Hit(int base, int rate, LevelCode levelCode = LevelCode::None) {
        // The rate is a percentage: 100 passes the card's power through unchanged, while 55 turns
        // a power of 10 into 5.5 before rounding.
        SkillElement e = Element(SkillCode::Damage, TargetCode::Enemy, base, rate, PowerCode::SKillPower);
        e.LevelCode = levelCode;
        return e;
    }
    // With isReal left at true the question counts as an actual use, so conditions with a wear
    // rule lose power; false gives a preview. The card is new on each call, so only what the user
    // carries lasts from one call to the next.
    int Power(UnitRecord& user, const SkillElement& e, int level = 1, int power = 10, bool isReal = true) {
        SkillRecord card("Plain", level, power, 0);
        return SkillDirector::GetSkillPower(user, &e, card, isReal);
    }
    void SetUp() override {
        BattleFixture::SetUp();
        // The cards in these tests are made under the ID Plain, so a row of that name is
        // registered first. It has no elements because each test hands its own element straight to
        // the calculation.
        AddSkill("Plain", {});
    }
};

// At level 3 the two levels above the first are worth 2 more base or 0.5 more rate, depending on
// the code. BaseUP gives 10 + 4 = 14, RateUP gives 15 + 2 = 17, and a code that concerns cost
// leaves 10 + 2 = 12.
TEST_F(SkillPowerTest, LevelCodesRaiseBaseAndRate) {
    UnitRecord& hero = CreateHero();
    struct Case {
        const char* name;
        int level, base, rate;
        LevelCode code;
        int power, expected;
    };
    const Case cases[] = {
        // B = 2 + 2, R = 1 + 2 x 0.25: 15 + 4.
        {"base and rate at level 3", 3, 2, 100, LevelCode::BaseRateUP, 10, 19},
        {"base only at level 3", 3, 2, 100, LevelCode::BaseUP, 10, 14},
        {"rate only at level 3", 3, 2, 100, LevelCode::RateUP, 10, 17},
        {"a cost code leaves the power", 3, 2, 100, LevelCode::CostDown, 10, 12},
        {"level 1 adds nothing", 1, 2, 100, LevelCode::BaseRateUP, 10, 12},
        {"rate times power rounds up", 1, 0, 55, LevelCode::None, 10, 6},
        {"negative base floors the result at 0", 1, -20, 100, LevelCode::None, 10, 0},
        {"no base and no power", 4, 0, 100, LevelCode::RateUP, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Power(hero, Hit(c.base, c.rate, c.code), c.level, c.power), c.expected);
    }
}

// Ordinary results are floored at 0, so -1 lets a caller tell a missing element from one that is
// worth nothing.
TEST_F(SkillPowerTest, MissingElementIsMinusOne) {
    UnitRecord& hero = CreateHero();
    SkillRecord card("Plain", 1, 0, 0);
    EXPECT_EQ(SkillDirector::GetSkillPower(hero, nullptr, card, false), -1);
}

TEST_F(SkillPowerTest, BattleBoostCountsButStoredLevelIsTheCardsOwn) {
    UnitRecord& hero = CreateHero();
    SkillRecord card("Plain", 1, 10, 0);
    // The card is built at level 1 and raised by 2 for the battle. The result must match a level 3
    // card, 1.5 x 10 + 4 = 19; using the stored level would give 12.
    card.AddChangeInnerLevel(2);
    SkillElement e = Hit(2, 100, LevelCode::BaseRateUP);
    EXPECT_EQ(SkillDirector::GetSkillPower(hero, &e, card, false), 19);
}

TEST_F(SkillPowerTest, OptionsAddToTheRate) {
    AddMonster("Blob", 500);
    AddEquipment(EquipmentCode::Gloves);
    AddEquipment(EquipmentCode::Boots);
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob", "Blob"});
    // These counts feed the first two options and the two pieces of equipment below feed the
    // third. One tenth is added to the rate per count, so 3 gives 1.3 x 10 = 13 and 2 gives 12.
    hero.ConsumptionSkillNum = 3;
    hero.DestSkillNum = 2;
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Gloves", 1));
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Boots", 1));

    auto with = [](SkillOption option) {
        SkillElement e = Hit(0, 100);
        e.skillOptionList = {option};
        return e;
    };
    EXPECT_EQ(Power(hero, with(SkillOption::ConsumptionRate)), 13);
    EXPECT_EQ(Power(hero, with(SkillOption::DestSkillRate)), 12);
    EXPECT_EQ(Power(hero, with(SkillOption::EquipmentRate)), 12);
    // Three living enemies: 0.2 x (3 - 1)^2 = 0.8.
    EXPECT_EQ(Power(hero, with(SkillOption::EnemyMaxRate)), 18);
    // With three enemies alive this option adds nothing; it pays only in the check further down,
    // where a single one is left.
    EXPECT_EQ(Power(hero, with(SkillOption::EnemySingleRate)), 10);

    // Fallen monsters stay in the list but must not be counted. With one alive, the first option's
    // term becomes (1 - 1)^2 = 0, so its result drops back to 10.
    monsters[0]->SetLP(0);
    monsters[2]->SetLP(0);
    EXPECT_EQ(Power(hero, with(SkillOption::EnemyMaxRate)), 10);
    EXPECT_EQ(Power(hero, with(SkillOption::EnemySingleRate)), 23);  // 2.25 x 10 rounds up
}

TEST_F(SkillPowerTest, ChargeJoinsDamageGuardAndRecoveryOnly) {
    UnitRecord& hero = CreateHero();
    // Charge is a flat addition after the rate: 10 + 5 = 15. Asking for a power does not spend the
    // stance, even for real, which is why the same 5 turns up again for the guard and the
    // recovery.
    hero.SetStance(StanceCode::Charge, 5);
    SkillElement unCharged = Hit(0, 100);
    unCharged.skillOptionList = {SkillOption::UnCharge};
    SkillElement guard = Element(SkillCode::Guard, TargetCode::Self, 0, 100, PowerCode::SKillPower);
    SkillElement recovery = Element(SkillCode::Recovery, TargetCode::Self, 0, 100, PowerCode::SKillPower);
    SkillElement charge = Element(SkillCode::Charge, TargetCode::Self, 0, 100, PowerCode::SKillPower);

    EXPECT_EQ(Power(hero, Hit(0, 100)), 15);
    EXPECT_EQ(Power(hero, unCharged), 10);
    EXPECT_EQ(Power(hero, guard), 15);
    EXPECT_EQ(Power(hero, recovery), 15);
    // An element that builds charge ignores the charge already held, so charging twice does not
    // compound.
    EXPECT_EQ(Power(hero, charge), 10);
    EXPECT_EQ(Power(hero, Hit(0, 100), 1, 0), 0) << "an element worth 0 gets no charge";
}

TEST_F(SkillPowerTest, AttackConditionsAndTheirExceptions) {
    AddCondition("Might", {ConditionCode::AttackUp});
    AddCondition("Weak", {ConditionCode::AttackDown}, ConditionCategory::Bad);
    AddCondition("Twin", {ConditionCode::AttackDouble});
    AddCondition("Bound", {ConditionCode::DisableAttack}, ConditionCategory::Bad);
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Might", 3);
    hero.ConditionRecord().SetCondition("Weak", 1);
    SkillElement unCondition = Hit(2, 100);
    unCondition.skillOptionList = {SkillOption::UnCondition};

    // 12 + 3 - 1 = 14. These conditions get no wear rule here, and the checks below rely on their
    // powers staying at 3 and 1.
    EXPECT_EQ(Power(hero, Hit(2, 100)), 14);
    EXPECT_EQ(Power(hero, unCondition), 12);
    EXPECT_EQ(Power(hero, Hit(0, 0), 1, 0), 0) << "conditions join only a positive value";

    hero.ConditionRecord().SetCondition("Twin", 1);
    // Doubling adds the 12 from base and rate to the 14, giving 26. The bonus and the penalty are
    // not doubled, otherwise the result would be 28.
    EXPECT_EQ(Power(hero, Hit(2, 100)), 26) << "base and rate part once more";

    hero.ConditionRecord().SetCondition("Bound", 1);
    // Charge is set along with the disabling condition so that the 0 also proves the order: a
    // charge added after the disable would leave 5.
    hero.SetStance(StanceCode::Charge, 5);
    EXPECT_EQ(Power(hero, Hit(2, 100)), 0) << "a disabled attack gets neither charge nor bonus";
}

TEST_F(SkillPowerTest, AttributeBoostsFollowTheElementsAttribute) {
    AddCondition("Blaze", {ConditionCode::FireUp});
    AddCondition("Damp", {ConditionCode::FireDown}, ConditionCategory::Bad);
    AddCondition("Frost", {ConditionCode::IceUp});
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Blaze", 4);
    hero.ConditionRecord().SetCondition("Damp", 1);
    hero.ConditionRecord().SetCondition("Frost", 2);
    auto of = [](AttributeCode attribute) {
        SkillElement e = Hit(0, 100);
        e.Attribute = attribute;
        return e;
    };
    // Fire takes both of its conditions, 10 + 4 - 1 = 13, and ice only its own 2. Wind and no
    // attribute find no matching condition and keep the plain 10, although all three conditions
    // are active.
    EXPECT_EQ(Power(hero, of(AttributeCode::Fire)), 13);
    EXPECT_EQ(Power(hero, of(AttributeCode::Ice)), 12);
    EXPECT_EQ(Power(hero, of(AttributeCode::Wind)), 10);
    EXPECT_EQ(Power(hero, of(AttributeCode::None)), 10);
}

TEST_F(SkillPowerTest, GuardConditionsAndStone) {
    AddCondition("Wall", {ConditionCode::GuardUp});
    AddCondition("Brittle", {ConditionCode::GuardDown}, ConditionCategory::Bad);
    AddCondition("Exposed", {ConditionCode::DisableGuard}, ConditionCategory::Bad);
    AddEquipment(EquipmentCode::Stone, 50);
    UnitRecord& hero = CreateHero();
    SkillElement guard = Element(SkillCode::Guard, TargetCode::Self, 0, 100, PowerCode::SKillPower);
    SkillElement unCondition = guard;
    unCondition.skillOptionList = {SkillOption::UnCondition};

    hero.ConditionRecord().SetCondition("Wall", 4);
    hero.ConditionRecord().SetCondition("Brittle", 1);
    // 10 + 4 - 1 = 13, the same difference of up and down that attacks use.
    EXPECT_EQ(Power(hero, guard), 13);
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Stone", 1));
    // Stone raises the rate and not the finished sum: 1.5 x 10 + 3 = 18. Applied after the
    // conditions it would be 1.5 x 13, rounded up to 20.
    EXPECT_EQ(Power(hero, guard), 18) << "stone adds half to the rate";
    hero.ConditionRecord().SetCondition("Exposed", 1);
    EXPECT_EQ(Power(hero, guard), 0);
    EXPECT_EQ(Power(hero, unCondition), 15) << "an unconditioned guard ignores the disable, keeps the stone";
}

TEST_F(SkillPowerTest, PreviewReadsWhileRealUseWears) {
    // The wear rule is set through the returned reference, so it reaches the registered row. A
    // copy would leave the row unchanged and the powers below would never drop.
    ConditionParams& might = AddCondition("Might", {ConditionCode::AttackUp});
    might.Dicrease = DicreaseCode::Boot;
    might.DicreaseAmount = DicreaseAmountCode::Minus;
    ConditionParams& blaze = AddCondition("Blaze", {ConditionCode::FireUp});
    blaze.Dicrease = DicreaseCode::Boot;
    blaze.DicreaseAmount = DicreaseAmountCode::Minus;
    UnitRecord& hero = CreateHero();
    auto& conditions = hero.ConditionRecord();
    conditions.SetCondition("Might", 3);
    conditions.SetCondition("Blaze", 2);
    SkillElement fire = Hit(0, 100);
    fire.Attribute = AttributeCode::Fire;
    SkillElement fireUnconditioned = fire;
    fireUnconditioned.skillOptionList = {SkillOption::UnCondition};

    EXPECT_EQ(Power(hero, fire, 1, 10, false), 15);
    // Asked a second time to show that the first preview wore nothing: 10 + 3 + 2 both times.
    EXPECT_EQ(Power(hero, fire, 1, 10, false), 15);
    EXPECT_EQ(conditions.ConditionStatuses[0]->Power, 3);
    // A real use counts the powers as they stood before wearing, so it still yields 15; only
    // afterwards do the statuses read 2 and 1.
    EXPECT_EQ(Power(hero, fire, 1, 10, true), 15);
    EXPECT_EQ(conditions.ConditionStatuses[0]->Power, 2);
    EXPECT_EQ(conditions.ConditionStatuses[1]->Power, 1);
    // The attribute boost is asked (and worn) even where it cannot count.
    EXPECT_EQ(Power(hero, fireUnconditioned, 1, 10, true), 10);
    EXPECT_EQ(conditions.ConditionStatuses[0]->Power, 2);
    // The status is read by index after reaching 0, so asking for a power must wear it without
    // taking it out of the list.
    EXPECT_EQ(conditions.ConditionStatuses[1]->Power, 0);
}

TEST_F(SkillPowerTest, DeveloperCriticalOnlyForAimedDamageWithSwitches) {
    UnitRecord& hero = CreateHero();
    SkillElement aimed = Hit(0, 100);  // Enemy: 110
    SkillElement self = Hit(0, 100);
    self.Target = TargetCode::Self;
    run->Cheat.heroCritical = true;
    EXPECT_EQ(Power(hero, aimed), 10) << "switches off while the master switch is off";
    run->Cheat.IsDebug = true;
    // The critical adds 10000 to the usual 10. It needs both switches and an element aimed at an
    // enemy, so the self-aimed one below stays at 10.
    EXPECT_EQ(Power(hero, aimed), 10010);
    EXPECT_EQ(Power(hero, self), 10);
}

TEST_F(SkillPowerTest, PreviewsReachTheFormulaWithoutAnEngine) {
    UnitRecord& hero = CreateHero();
    // Previews must work where no engine object exists, so the engine is destroyed and a step is
    // run before looking. The assertion on Instance stops the test if the engine is still
    // registered, since the checks after it would then prove nothing.
    engine::GameObject::Destroy(&director->gameObject());
    world.Step(1);
    ASSERT_EQ(SkillDirector::Instance, nullptr);
    EXPECT_FALSE(RecordHooks::Get().SetBootSkill) << "events need an engine";
    ASSERT_TRUE(RecordHooks::Get().GetSkillPower);
    SkillRecord card("Plain", 3, 10, 0);
    EXPECT_EQ(RecordHooks::Get().GetSkillPower(&hero, Hit(2, 100, LevelCode::BaseRateUP), card, false), 19);
}

// Asked for real, every condition plays its effect and may wear on use, so the order in which a power
// asks them is part of the rule (one status carrying two of the codes is worn by the first ask).
TEST_F(SkillPowerTest, ConditionsAreAskedInTheirOrder) {
    struct Case {
        const char* name;
        SkillCode code;
        AttributeCode attribute;
        std::vector<ConditionCode> asked;
    };
    // DisableAttack is asked last, so even an attack that ends at 0 has asked the other five,
    // played their effects and possibly worn them.
    const Case cases[] = {
        {"guard", SkillCode::Guard, AttributeCode::None, {ConditionCode::GuardUp, ConditionCode::GuardDown}},
        {"fire attack",
         SkillCode::Damage,
         AttributeCode::Fire,
         {ConditionCode::AttackUp, ConditionCode::AttackDown, ConditionCode::AttackDouble,
          ConditionCode::FireUp, ConditionCode::FireDown, ConditionCode::DisableAttack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two cases share no condition code, so each row is registered once and can be set up
        // before the hero exists.
        for (ConditionCode code : c.asked) AddCondition(std::string("Has") + ToString(code), {code});
    }
    UnitRecord& hero = CreateHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Statuses left from the guard case would otherwise still be on the hero during the attack
        // case.
        hero.ConditionRecord().ConditionStatuses.clear();
        // Listed last first, so the list order cannot stand in for the ask order.
        for (auto it = c.asked.rbegin(); it != c.asked.rend(); ++it)
            hero.ConditionRecord().SetCondition(std::string("Has") + ToString(*it), 1);
        SkillElement e = Element(c.code, TargetCode::Self, 1, 100, PowerCode::SKillPower);
        e.Attribute = c.attribute;
        // Cleared after the conditions are set, so that only effects played by the power question
        // itself are compared.
        view.Shown.clear();
        Power(hero, e);
        std::vector<std::string> shown, expected;
        for (const auto& effect : view.Shown) shown.push_back(effect.Prefab);
        for (ConditionCode code : c.asked) expected.push_back(ConditionEffect(code));
        EXPECT_EQ(shown, expected);
    }
}

// A status carrying both codes of a difference and wearing out on its first use counts for the code
// asked first only.
TEST_F(SkillPowerTest, AStatusWornByItsFirstAskCountsForTheFirstCodeOnly) {
    ConditionParams& tide = AddCondition("Tide", {ConditionCode::GuardUp, ConditionCode::GuardDown});
    tide.Dicrease = DicreaseCode::Boot;
    tide.DicreaseAmount = DicreaseAmountCode::All;
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Tide", 4);
    SkillElement guard = Element(SkillCode::Guard, TargetCode::Self, 0, 100, PowerCode::SKillPower);
    // The preview has to come first, because the real question uses Tide up. It sees 10 + 4 - 4 =
    // 10.
    EXPECT_EQ(Power(hero, guard, 1, 10, false), 10) << "a preview reads both and they cancel";
    // The first ask takes the whole 4 and wears it to nothing, so guard down finds 0 to subtract:
    // 10 + 4 = 14.
    EXPECT_EQ(Power(hero, guard, 1, 10, true), 14) << "guard up is asked before guard down";
}

}  // namespace
}  // namespace game::test
