/*
 * Checks heroes and monsters as one record type: experience and levels, specs and derived life,
 * powers, hits, recovery, conditions, turn phases, monster commands, the bag and scene references.
 * A hit passes through the stances first, then the damage conditions, and only then reaches life,
 * where a fall can revive the unit, award experience and raise events. Heroes build their numbers
 * from level, run points, permanent specs and equipment, while monsters derive theirs from level,
 * table rates and difficulty. Hooks installed by the tests catch what the record reports to the
 * rest of the game.
 */
#include "game/records/UnitRecord.h"

#include <cstdint>

#include "RecordFixture.h"
#include "engine/io/Json.h"
#include "game/records/PlayRecord.h"

namespace game::testing {
namespace {

class UnitRecordTest : public RecordTest {
  protected:
    // Set this before building a monster, because the unit starts with its life filled to the
    // maximum for the chosen difficulty.
    void SetDifficulty(int difficulty) { RunContext::GameRecord()->SelectDifficulty = difficulty; }
    std::vector<std::string> events;
    // Writes each booted action as "unit:action" in order, so tests can check both who acted and
    // when. The target is ignored. The hook holds a pointer to this fixture.
    void RecordEvents() {
        RecordHooks::Get().SetBootSkill = [this](UnitRecord* user, UnitRecord*, SkillActionCode action) {
            events.push_back((user ? user->UnitID() : "-") + ":" + ToString(action));
        };
    }
};

TEST_F(UnitRecordTest, LevelThresholdsAndStatus) {
    UnitRecord& hero = NewHero();
    // Totals, not steps: entry 0 is what level 2 needs. The steps between them are 5, 16, 33, 57
    // and so on.
    const int thresholds[] = {5, 21, 54, 111, 199, 326, 501, 734, 1036};
    for (int level = 2; level <= 10; ++level) {
        hero = UnitRecord(JobCode::Blacksmith, 0);
        const int total = thresholds[level - 2];
        // Reaching the threshold gives the level; one less stays below it.
        SCOPED_TRACE(level);
        // Uses a fresh unit for each total, since experience adds up. Gained experience counts for
        // the level only after ChangeExp.
        auto status = [&](int exp) {
            UnitRecord u(JobCode::Blacksmith, 0);
            u.AddGainExp(exp);
            u.ChangeExp();
            return u.GetLevelStatus();
        };
        EXPECT_EQ(status(total)[0], level);
        EXPECT_EQ(status(total)[1], 0);
        EXPECT_EQ(status(total - 1)[0], level - 1);
    }
    // The expected values are the level, the experience gained within it and the amount that level
    // needs. For 20 in total, the 5 for level 2 are taken off, leaving 15 of 16.
    struct Case {
        int exp;
        std::vector<int> expected;
    } cases[] = {{0, {1, 0, 5}},   {4, {1, 4, 5}},  {5, {2, 0, 16}}, {20, {2, 15, 16}},
                 {21, {3, 0, 33}}, {-40, {1, 0, 5}}};  // a damaged save may hold less than 0
    for (const auto& c : cases) {
        UnitRecord u(JobCode::Blacksmith, 0);
        u.AddGainExp(c.exp);
        u.ChangeExp();
        EXPECT_EQ(u.GetLevelStatus(), c.expected) << c.exp;
    }
    UnitRecord monster("Goblin", 3, 7, 0);
    // A monster's level is fixed, so the answer has two entries and no amount for the next level.
    // Code that reads the third entry must not be given a monster.
    EXPECT_EQ(monster.GetLevelStatus(), (std::vector<int>{7, 0}));
}

TEST_F(UnitRecordTest, CheckLevelupAddsEightLifePerLevelOnce) {
    UnitRecord& hero = NewHero();
    const int lp = hero.GetLP();
    // 21 is exactly the total for level 3, so one check grants two levels at once and 2 x 8 = 16
    // life.
    hero.AddGainExp(21);
    EXPECT_EQ(hero.GetGainExp(), 21);
    hero.ChangeExp();
    EXPECT_EQ(hero.GetGainExp(), 0);
    EXPECT_TRUE(hero.CheckLevelup());
    EXPECT_EQ(hero.GetLevel(), 3);
    EXPECT_EQ(hero.GetLP(), lp + 16);
    // A second check finds the level already counted and adds nothing. Otherwise each call would
    // hand out more life.
    EXPECT_FALSE(hero.CheckLevelup());
    EXPECT_EQ(hero.GetLP(), lp + 16);
}

TEST_F(UnitRecordTest, NewHeroHasUnitSpecsAndLife53AndTheJobDeck) {
    UnitRecord& hero = NewHero();
    for (int spec = 0; spec < 10; ++spec) EXPECT_EQ(hero.GetSpec(spec), 1) << spec;
    EXPECT_EQ(hero.GetSpec(SpecCode::None), 0);
    EXPECT_EQ(hero.GetSpec(10), 0) << "past Luk there is no spec";
    // Writes outside the ten specs are dropped and must not spill into a neighbouring spec.
    hero.AddSpec(12, 3);
    hero.AddSpec(-1, 3);
    for (int spec = 0; spec < 10; ++spec) EXPECT_EQ(hero.GetSpec(spec), 1) << spec;
    // Life is 45 + 5 + 3 x Vit, which gives 53 with Vit at 1.
    EXPECT_EQ(hero.GetMaxLP(), 53);
    EXPECT_EQ(hero.GetLP(), 53);
    EXPECT_EQ(hero.UnitID(), "Hero0");
    ASSERT_EQ(hero.DeckRecord().SkillList.size(), 3u);
    EXPECT_EQ(hero.DeckRecord().SkillList[2]->GetID(), "Block");
    // Orders in the starting deck count from 1, so the third card has order 3.
    EXPECT_EQ(hero.DeckRecord().SkillList[2]->Order(), 3);
    ASSERT_EQ(hero.GetItemList().size(), 1u);
    EXPECT_EQ(hero.GetItemList()[0]->GetID(), "RecoveryPortion");
}

TEST_F(UnitRecordTest, SpecsCountPermanentRunAndEquipmentRates) {
    UnitRecord& hero = NewHero();
    RunContext::PlayRecord()->GetSpec(0).Spec = 3;  // Str bought twice
    hero.AddSpec(0, 2);
    EXPECT_EQ(hero.GetSpec(SpecCode::Str), 5);  // level 1 + run 2 - 1 + permanent 3
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Gloves", 1));
    EXPECT_EQ(hero.GetSpec(SpecCode::Str), 6) << "ceil(1.1 x 5)";
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Belt", 1));
    EXPECT_EQ(hero.GetSpec(SpecCode::Str), 7) << "ceil(1.25 x 5)";
    hero.AddSpec(3, 2);  // Vit 3
    EXPECT_EQ(hero.GetMaxLP(), 45 + 5 + 9);
    // Average of Str, Mnd, Vit, Tgh, Dex, Con, Res: (7 + 1 + 3 + 1 + 1 + 1 + 1) / 7 = 2 (Int, Agi, Luk left
    // out).
    hero.AddSpec(1, 40);
    EXPECT_EQ(hero.GetSpecAvarage(), 2);
    hero.ConditionRecord().SetCondition("Vigor", 10);
    EXPECT_EQ(hero.GetMaxLP(), 45 + 5 + 9 + 10) << "LifeUp adds to maximum life";
    UnitRecord slime("Slime", 0, 5, 1);
    // 20 life for level 5 plus 4 from the condition: the bonus applies to monsters too.
    slime.ConditionRecord().SetCondition("Vigor", 4);
    EXPECT_EQ(slime.GetMaxLP(), 24);
    // The switch replaces the computed life altogether, whatever the specs and conditions give.
    run->Cheat.heroSuperTough = true;
    run->Cheat.IsDebug = true;
    EXPECT_EQ(hero.GetMaxLP(), 99999);
}

TEST_F(UnitRecordTest, MonsterLifeAndPowerByDifficulty) {
    // Level 5 life goes 20, 24, 30, 40, a factor of 1, 1.2, 1.5 and 2. Condition power against
    // enemies rises from 4 to 6 at difficulty 2, but the one for the team only at difficulty 3.
    struct Case {
        int difficulty, life, toEnemy, toTeam;
    } cases[] = {{0, 20, 4, 4}, {1, 24, 4, 4}, {2, 30, 6, 4}, {3, 40, 6, 6}};
    for (const auto& c : cases) {
        SetDifficulty(c.difficulty);
        UnitRecord lifeCheck("Slime", 0, 5, 1);  // VitalRate 100, level 5
        EXPECT_EQ(lifeCheck.GetMaxLP(), c.life) << c.difficulty;
        EXPECT_EQ(lifeCheck.GetLP(), c.life);
        UnitRecord powerCheck("Slime", 0, 4, 1);
        EXPECT_EQ(powerCheck.GetPower(PowerCode::ConditionToEnemy, true), c.toEnemy) << c.difficulty;
        EXPECT_EQ(powerCheck.GetPower(PowerCode::ConditionToTeam, true), c.toTeam) << c.difficulty;
    }
}

TEST_F(UnitRecordTest, EveryPowerRow) {
    UnitRecord& hero = NewHero();
    RunContext::TeamRecord()->Money = 77;
    // At level 1 without run points a spec equals its permanent value: 1 + 0 - 1 + 4 = 4 for Str.
    // The five values differ, so a power code that reads the wrong one of them is caught.
    RunContext::PlayRecord()->GetSpec(static_cast<int>(SpecCode::Str)).Spec = 4;
    RunContext::PlayRecord()->GetSpec(static_cast<int>(SpecCode::Tgh)).Spec = 5;
    RunContext::PlayRecord()->GetSpec(static_cast<int>(SpecCode::Mnd)).Spec = 6;
    RunContext::PlayRecord()->GetSpec(static_cast<int>(SpecCode::Dex)).Spec = 7;
    RunContext::PlayRecord()->GetSpec(static_cast<int>(SpecCode::Con)).Spec = 8;
    hero.SetLP(40);
    hero.SetStance(StanceCode::Guard, 3);
    hero.SetStance(StanceCode::Hide, 2);
    hero.SetStance(StanceCode::Charge, 9);
    hero.AddPoint(PointCode::SkillPoint, 4);
    hero.AddPoint(PointCode::ArrowPoint, 1);
    hero.AddPoint(PointCode::MaterialPoint, 11);
    hero.AddCondition("Critical", 1);
    // The count rows below count conditions, not their power: Poison 2 and Sleep 2 make 2, not 4.
    hero.AddCondition("Poison", 2);
    hero.AddCondition("Sleep", 2);
    UnitRecord monster("Slime", 0, 3, 1);  // AttackRate 150
    // Read after all setup, because the damaged life row is the distance between this maximum and
    // the 40 set above.
    const int maxLP = hero.GetMaxLP();
    const int average = hero.GetSpecAvarage();
    // For a monster the attack codes give 3 x 1.5 = 4.5, rounded up to 5. None gives 0 and the
    // remaining codes give its level.
    struct Case {
        PowerCode code;
        int hero, monster;
    } cases[] = {
        {PowerCode::None, 0, 0},
        {PowerCode::Physical, 4, 5},
        {PowerCode::Chemical, 4, 5},
        {PowerCode::Guard, 5, 3},
        {PowerCode::Charge, average, 3},
        {PowerCode::Recovery, 6, 3},
        {PowerCode::ConditionToTeam, 7, 3},
        {PowerCode::ConditionToEnemy, 8, 3},
        {PowerCode::LV, 1, 3},
        {PowerCode::LP, 40, 3},
        {PowerCode::DamagedLP, maxLP - 40, 3},
        {PowerCode::MaxLP, maxLP, 3},
        {PowerCode::GP, 3, 3},
        {PowerCode::HP, 2, 3},
        {PowerCode::CP, 9, 3},
        {PowerCode::SP, 4, 3},
        {PowerCode::AP, 1, 3},
        {PowerCode::MP, 11, 3},
        {PowerCode::GOLD, 77, 3},
        {PowerCode::GoodConditionCount, 1, 3},
        {PowerCode::BadConditionCount, 2, 3},
        {PowerCode::SKillPower, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hero.GetPower(c.code, true), c.hero) << "hero " << ToString(c.code);
        EXPECT_EQ(hero.GetPower(c.code, false), c.hero) << "preview " << ToString(c.code);
        EXPECT_EQ(monster.GetPower(c.code, true), c.monster) << "monster " << ToString(c.code);
    }
}

TEST_F(UnitRecordTest, MonsterExperienceAndPrice) {
    UnitRecord goblin("Goblin", 0, 3, 1);  // VitalRate 200, Count 5
    // Level 3 times a VitalRate of 200 percent gives 6.
    EXPECT_EQ(goblin.GetExp(), 6);
    // A monster whose row has a Count above 0 brings no money here; the Slime with Count 0 does.
    EXPECT_EQ(goblin.GetPrice(), 0);
    UnitRecord slime("Slime", 0, 3, 1);  // Count 0
    int low = 1000, high = 0;
    // The price is random in steps of 5 from 25 to 75, so many draws are needed to meet both ends.
    for (int i = 0; i < 400; ++i) {
        int price = slime.GetPrice();
        EXPECT_EQ(price % 5, 0);
        low = std::min(low, price);
        high = std::max(high, price);
    }
    EXPECT_EQ(low, 25);
    EXPECT_EQ(high, 75);
    EXPECT_EQ(NewHero().GetPrice(), 0);
}

TEST_F(UnitRecordTest, StanceLayersOfAHit) {
    // Guard is spent first and hide takes the rest. A hit of 6 on 4 and 3 empties guard, and the 2
    // left over bring hide down to 1. A hit of 10 goes through both and does 3. A sting skips both
    // layers and leaves them whole. A negative hit counts as 0 and spends nothing. Perfect means
    // that no damage came through, which includes a hit of 0.
    struct Case {
        int hit, guard, hide;
        bool unGuard;
        int damage, guardLeft, hideLeft;
        bool perfect;
    } cases[] = {
        {10, 4, 3, false, 3, 0, 0, false}, {6, 4, 3, false, 0, 0, 1, true}, {10, 4, 3, true, 10, 4, 3, false},
        {4, 4, 0, false, 0, 0, 0, true},   {0, 0, 0, false, 0, 0, 0, true}, {5, 2, 0, false, 3, 0, 0, false},
        {-3, 1, 1, false, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        // A new unit for each case keeps stances and lost life from carrying over.
        UnitRecord unit("Goblin", 0, 10, 1);
        unit.SetStance(StanceCode::Guard, c.guard);
        unit.SetStance(StanceCode::Hide, c.hide);
        const int lp = unit.GetLP();
        auto result = unit.SetDamage(c.hit, c.unGuard);
        SCOPED_TRACE(::testing::Message()
                     << c.hit << " on " << c.guard << "/" << c.hide << (c.unGuard ? " sting" : ""));
        EXPECT_EQ(result.Damage, c.damage);
        EXPECT_EQ(result.IsPerfectGuard, c.perfect);
        EXPECT_EQ(unit.GetLP(), lp - c.damage);
        EXPECT_EQ(unit.GetStance(StanceCode::Guard), c.guardLeft);
        EXPECT_EQ(unit.GetStance(StanceCode::Hide), c.hideLeft);
    }
}

TEST_F(UnitRecordTest, DamageConditionsAndNoDamageSwitches) {
    // Halving turns 7 into 3.5 and rounds up to 4. Shell subtracts its power but stops at 0, and
    // Brittle adds its power.
    struct Case {
        const char* condition;
        int power, hit, damage;
    } cases[] = {{"Halving", 1, 7, 4}, {"Shell", 10, 7, 0}, {"Shell", 3, 7, 4}, {"Brittle", 2, 7, 9}};
    for (const auto& c : cases) {
        UnitRecord unit("Goblin", 0, 10, 1);
        unit.ConditionRecord().SetCondition(c.condition, c.power);
        EXPECT_EQ(unit.SetDamage(c.hit, false).Damage, c.damage) << c.condition;
    }
    UnitRecord& hero = NewHero();
    run->Cheat.heroNodamage = true;
    run->Cheat.IsDebug = true;
    // Guard is set although the switch will cancel the damage, to show at which point of the hit
    // the switch acts.
    hero.SetStance(StanceCode::Guard, 2);
    EXPECT_EQ(hero.SetDamage(9, false).Damage, 0);
    EXPECT_EQ(hero.GetLP(), 53);
    EXPECT_EQ(hero.GetStance(StanceCode::Guard), 0) << "stances are spent before the switch";
    UnitRecord monster("Goblin", 0, 10, 1);
    EXPECT_GT(monster.SetDamage(3, false).Damage, 0) << "the hero's switch does not protect monsters";
}

TEST_F(UnitRecordTest, TimerBombTakesTheHitAsACondition) {
    UnitRecord unit("Goblin", 0, 10, 1);
    unit.ConditionRecord().SetCondition("Bomber", 1);
    // Guard still works before the hit is turned into a condition: 9 - 2 = 7 becomes the power of
    // the TimerBomb, and life stays as it was.
    unit.SetStance(StanceCode::Guard, 2);
    const int lp = unit.GetLP();
    auto result = unit.SetDamage(9, false);
    EXPECT_EQ(result.Damage, 0);
    EXPECT_EQ(unit.GetLP(), lp);
    // The Bomber condition is still there, so the new one stands at index 1. The assertion
    // protects the indexing below.
    ASSERT_EQ(unit.ConditionRecord().ConditionStatuses.size(), 2u);
    EXPECT_EQ(unit.ConditionRecord().ConditionStatuses[1]->ID, "TimerBomb");
    EXPECT_EQ(unit.ConditionRecord().ConditionStatuses[1]->Power, 7);
}

TEST_F(UnitRecordTest, FallResuscitationExperienceAndDeathEvent) {
    RecordEvents();
    UnitRecord& hero = NewHero();
    // One life against a hit of 20 makes the fall certain, and Revive then sets life to its power
    // of 5. The Death event is raised even so.
    hero.SetLP(1);
    hero.ConditionRecord().SetCondition("Revive", 5);
    auto result = hero.SetDamage(20, false);
    EXPECT_EQ(result.Damage, 20) << "the hit after stances, not clamped to the life left";
    EXPECT_EQ(hero.GetLP(), 5);
    EXPECT_FALSE(heroLost) << "a revived hero has not lost";
    EXPECT_EQ(events, std::vector<std::string>{"Hero0:Death"});

    events.clear();
    std::vector<std::string> fallen;
    RecordHooks::Get().MonsterDefeated = [&](UnitRecord& m) { fallen.push_back(m.UnitID()); };
    // Defeat credits the hero in the run with experience that is still waiting for ChangeExp, so
    // it is read through GetGainExp.
    UnitRecord goblin("Goblin", 2, 3, 1);  // worth 6 experience
    goblin.SetDamage(999, true);
    EXPECT_EQ(goblin.GetLP(), 0);
    EXPECT_EQ(hero.GetGainExp(), 6);
    EXPECT_EQ(fallen, std::vector<std::string>{"Goblin2"});
    EXPECT_EQ(events, std::vector<std::string>{"Goblin2:Death"});
    // Without this rule a second hit on a fallen monster would pay its experience and raise Death
    // again.
    EXPECT_EQ(goblin.SetDamage(5, true).Damage, 0) << "a fallen unit takes no more hits";
    EXPECT_EQ(events.size(), 1u);

    events.clear();
    // Replaces the fixture's own hook and writes into the same list as the Death events, which
    // makes the order visible.
    RecordHooks::Get().HeroLost = [&] { events.push_back("run lost"); };
    // Revive was used up by the first fall, so this one is final.
    hero.SetDamage(999, true);
    EXPECT_EQ(events, (std::vector<std::string>{"run lost", "Hero0:Death"}))
        << "the hero's fall is the run owner's loss, before the Death event";
}

TEST_F(UnitRecordTest, RecoveryWithDrugRecoveryUpAndCap) {
    UnitRecord& hero = NewHero();
    // Life goes 10, 15, 25, 53. The return value is what was really gained: the last call could
    // restore far more, but only 28 was missing.
    hero.SetLP(10);
    EXPECT_EQ(hero.RecoveryHP(5), 5);
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Drag", 1));  // +50 %
    hero.ConditionRecord().SetCondition("Mend", 2);
    EXPECT_EQ(hero.RecoveryHP(5), 10) << "ceil(1.5 x 5) + 2";
    EXPECT_EQ(hero.GetLP(), 25);
    EXPECT_EQ(hero.RecoveryHP(100), 28) << "never above maximum life";
    EXPECT_EQ(hero.GetLP(), 53);
}

TEST_F(UnitRecordTest, BadConditionResistanceImmunitiesAndSong) {
    UnitRecord& hero = NewHero();
    hero.AddSpec(static_cast<int>(SpecCode::Res), 2);  // Res spec 3, run points 2
    // Resistance is Res 3 plus the 2 run points, so 9 - 5 = 4 gets through. Sleep at 3 is below
    // that 5 and comes to nothing.
    EXPECT_EQ(hero.AddCondition("Poison", 9), 4) << "run points count twice";
    EXPECT_EQ(hero.AddCondition("Stubborn", 9), 9) << "unresistable";
    EXPECT_EQ(hero.AddCondition("Sleep", 3), 0);
    EXPECT_EQ(hero.AddCondition("Critical", 3), 3) << "good conditions are not resisted";
    UnitRecord monster("Goblin", 0, 1, 1);
    EXPECT_EQ(monster.AddCondition("Poison", 9), 9) << "monsters have no resistance rule";
    // Ward blocks Sleep but lets good conditions through.
    monster.ConditionRecord().SetCondition("Ward", 1);
    EXPECT_EQ(monster.AddCondition("Sleep", 2), 0);
    EXPECT_EQ(monster.AddCondition("Critical", 2), 2);
    // The row is added before use because the unit looks conditions up by id in the catalogue.
    Db().ConditionData.GoodConditionList.push_back(
        Condition("Hymn", ConditionCategory::Good, {ConditionCode::Disable_BadCondition_Song}));
    UnitRecord listener("Goblin", 0, 1, 1);
    listener.ConditionRecord().SetCondition("Hymn", 1);
    EXPECT_EQ(listener.AddCondition("Poison", 2), 0);
    // The song's immunity stops Poison but not this condition.
    EXPECT_EQ(listener.AddCondition("Camp", 2), 2);

    UnitRecord shielded("Goblin", 0, 1, 1);
    shielded.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("NonPoison", 1));
    EXPECT_EQ(shielded.AddCondition("Poison", 4), 0);
    shielded.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Stone", 1));  // +50 %
    EXPECT_EQ(shielded.AddCondition("Critical", 3), 5) << "ceil(1.5 x 3)";
    // Index 4 is the Raincoat row. The value is set in the row and not on the worn piece.
    Db().EquipmentData.EquipmentList[4]._value = 30;  // Raincoat shrugs off 30 % of bad conditions
    shielded.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Raincoat", 1));
    int resisted = 0;
    // Each try is an independent draw, so the share over 2000 tries comes close to the 30 percent.
    for (int i = 0; i < 2000; ++i)
        if (shielded.AddCondition("Sleep", 4) == 0) ++resisted;
    EXPECT_NEAR(resisted / 2000.0, 0.3, 0.05);
    // Changing the row affects the coat already worn, so no new piece has to be added. At 100 the
    // draw can no longer fail.
    Db().EquipmentData.EquipmentList[4]._value = 100;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(shielded.AddCondition("Sleep", 4), 0);
    // The good condition is still raised by Stone: 1.5 x 1, rounded up to 2.
    EXPECT_EQ(shielded.AddCondition("Critical", 1), 2) << "good conditions pass the coat";

    UnitRecord singer("Goblin", 0, 1, 1);
    singer.AddCondition("SongA", 2);
    singer.AddCondition("Critical", 1);
    // The new song removes the older one, while Critical between them stays and moves to index 0.
    singer.AddCondition("SongB", 3);
    ASSERT_EQ(singer.ConditionRecord().ConditionStatuses.size(), 2u);
    EXPECT_EQ(singer.ConditionRecord().ConditionStatuses[1]->ID, "SongB") << "one song at a time";
    // An id without a row is ignored and reported as 0 applied.
    EXPECT_EQ(singer.AddCondition("NoSuchCondition", 3), 0);
}

TEST_F(UnitRecordTest, PointsAndStances) {
    UnitRecord& hero = NewHero();
    hero.AddPoint(PointCode::ArrowPoint, 1);
    // Arrow points stop at 2, skill points at 99, and adding a negative amount stops at 0.
    hero.AddPoint(PointCode::ArrowPoint, 5);
    EXPECT_EQ(hero.GetPoint(PointCode::ArrowPoint), 2);
    hero.AddPoint(PointCode::SkillPoint, 1);
    hero.AddPoint(PointCode::SkillPoint, -3);
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 0);
    hero.AddPoint(PointCode::SkillPoint, 500);
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 99);
    hero.InitDungeon();
    // InitDungeon gives 20 material points, and paying 25 leaves -5. The amount spent this turn is
    // counted in full, not only the part that was covered.
    hero.DecresePoint(PointCode::MaterialPoint, 25);
    EXPECT_EQ(hero.GetPoint(PointCode::MaterialPoint), -5) << "paying does not clamp";
    EXPECT_EQ(hero.MaterialNumInTurn, 25);
    EXPECT_EQ(hero.AddStance(StanceCode::Guard, 4), 4);
    // The stance is multiplied by the second argument, 4 x 3 = 12, and the new value is returned.
    EXPECT_EQ(hero.DoubleStance(StanceCode::Guard, 3), 12);
    hero.ConditionRecord().SetCondition("Jam", 1);
    // A blocked call returns 0 although the stance keeps its 12, so the result must not be taken
    // for the current stance.
    EXPECT_EQ(hero.DoubleStance(StanceCode::Guard, 3), 0);
    EXPECT_EQ(hero.GetStance(StanceCode::Guard), 12);
    hero.SetStance(StanceCode::Hide, 2);
    EXPECT_EQ(hero.DoubleStance(StanceCode::Hide, 2), 4) << "only guard is blocked";
    // 2^20 x 2^20 is 2^40, far beyond 32 bits, so the result is held at the largest int.
    hero.SetStance(StanceCode::Hide, 1 << 20);
    hero.DoubleStance(StanceCode::Hide, 1 << 20);
    EXPECT_EQ(hero.GetStance(StanceCode::Hide), INT32_MAX) << "doubling saturates instead of wrapping";
}

TEST_F(UnitRecordTest, ADamageDownThatWearsOnUseWearsOnANegativeHitToo) {
    UnitRecord hero(JobCode::Blacksmith, 0);
    // Buckler loses its charge by being asked, not by reducing anything. A negative hit that
    // skipped the conditions would leave it in place.
    hero.ConditionRecord().SetCondition("Buckler", 3);
    int life = hero.GetLP();
    EXPECT_EQ(hero.SetDamage(-2, false).Damage, 0);
    EXPECT_EQ(hero.GetLP(), life);
    EXPECT_EQ(hero.ConditionRecord().BootCondition(&hero, ConditionCode::DamagedDown, false), 0)
        << "the condition was asked for the negative hit and is spent";
}

TEST_F(UnitRecordTest, CommandPhases) {
    RecordEvents();
    struct Case {
        JobCode job;
        const char* condition;
        int guardAfter;
    } guards[] = {{JobCode::Blacksmith, nullptr, 0},
                  {JobCode::Carpenter, nullptr, 3},
                  {JobCode::Blacksmith, "Keep", 7}};
    for (const auto& c : guards) {
        UnitRecord hero(c.job, 0);
        if (c.condition) hero.ConditionRecord().SetCondition(c.condition, 1);
        hero.SetStance(StanceCode::Guard, 7);
        hero.SetStance(StanceCode::Hide, 2);
        hero.SetCommand(UnitRecord::CommandMode::Before);
        EXPECT_EQ(hero.GetStance(StanceCode::Guard), c.guardAfter) << ToString(c.job);
        EXPECT_EQ(hero.GetStance(StanceCode::Hide), 2);
    }
    // The deal is 5 minus the slow power, held between 0 and 5. A slow of -2 therefore gives no
    // extra cards.
    const std::pair<int, int> deals[] = {{0, 5}, {2, 3}, {5, 0}, {7, 0}, {-2, 5}};
    for (auto [slow, dealt] : deals) {
        UnitRecord hero(JobCode::Blacksmith, 0);
        if (slow) hero.ConditionRecord().SetCondition("Slow", slow);
        hero.SetCommand(UnitRecord::CommandMode::Before);
        EXPECT_EQ(hero.DeckRecord().DealNum, dealt) << slow;
    }

    UnitRecord& hero = NewHero();
    hero.InitBattle(1);
    EXPECT_EQ(hero.TargetNo, 1);
    hero.ConditionRecord().SetCondition("Poison", 2);
    hero.DestSkillNum = 3;
    // Starting a turn clears the counter of discarded cards, wears Poison down by one and marks
    // the turn as dealt. That mark makes the second call below do nothing.
    hero.SetSkillCard();
    EXPECT_TRUE(hero.DeckRecord().IsDeal);
    EXPECT_EQ(hero.DestSkillNum, 0);
    EXPECT_EQ(hero.ConditionRecord().ConditionStatuses[0]->Power, 1);
    hero.SetSkillCard();
    EXPECT_EQ(hero.ConditionRecord().ConditionStatuses[0]->Power, 1) << "a dealt turn is not started again";

    // Saved inside an end of turn: the hand still holds a card when the next turn starts.
    DeckRecord& deck = hero.DeckRecord();
    ASSERT_FALSE(deck.DeckCards.empty());
    deck.DrawCard("");
    ASSERT_EQ(deck.DealCards.size(), 1u);
    SkillRecordPtr left = deck.DealCards[0];
    // Taken while the card is in the hand, to compare with the count after the next turn start.
    const int inPiles = deck.PileCount(left);
    // Makes the record look as if the next turn had not been dealt yet, which lets SetSkillCard
    // run in full.
    deck.IsDeal = false;
    hero.SetSkillCard();
    EXPECT_TRUE(deck.DealCards.empty());
    EXPECT_EQ(deck.PileCount(left), inPiles) << "the card left in the hand is filed, not lost";
    hero.DecresePoint(PointCode::SkillPoint, 4);
    // The end of the turn brings skill points back to 5 after 4 were paid, and raises CommandEnd.
    hero.SetCommand(UnitRecord::CommandMode::After);
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 5);
    hero.StartBattle();
    // The second start finds the battle already running and raises no further event.
    hero.StartBattle();
    EXPECT_EQ(events, (std::vector<std::string>{"Hero0:CommandEnd", "Hero0:BattleStart"}));
    hero.FinishBattle();
    EXPECT_FALSE(hero.IsBattleStart());
}

TEST_F(UnitRecordTest, MonsterCommandCycleWithRandomSlotAndSeal) {
    UnitRecord slime("Slime", 0, 2, 1);  // cycle: Random, Bite
    // The test follows the slot number by hand, so it stops at once if the cycle does not begin at
    // slot 0.
    ASSERT_EQ(slime.SkillNo, 0);
    EXPECT_EQ(slime.ConditionRecord().ConditionStatuses.size(), 1u) << "only personas the table holds";
    auto first = slime.GetNextSkill(true);
    ASSERT_NE(first, nullptr);
    const std::string drawn = first->GetID();
    // A Random slot is filled by a draw, so either command may come up. The drawn id is kept for
    // the comparison after the cycle has wrapped round.
    EXPECT_TRUE(drawn == "Bite" || drawn == "Claw");
    slime.SetNextSkill();
    EXPECT_EQ(slime.GetNextSkill(true)->GetID(), "Bite");
    slime.SetNextSkill();
    EXPECT_EQ(slime.SkillNo, 0);
    // Asks several times because a fresh draw on each call would sooner or later give the other
    // command.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slime.GetNextSkill(true)->GetID(), drawn) << "kept once drawn";

    UnitRecord goblin("Goblin", 0, 2, 1);  // Bite, Claw
    goblin.SetNextSkill();
    EXPECT_EQ(goblin.GetNextSkill(true)->GetID(), "Claw");
    // The slot still points at Claw, but the sealed unit answers Bite when asked with false.
    goblin.ConditionRecord().SetCondition("Seal", 1);
    EXPECT_EQ(goblin.GetNextSkill(false)->GetID(), "Bite");
    // A hero plays cards and has no command cycle, so callers must expect null.
    EXPECT_EQ(NewHero().GetNextSkill(true), nullptr);
}

TEST_F(UnitRecordTest, ActionableAndResets) {
    UnitRecord goblin("Goblin", 0, 2, 1);
    // An empty text means the unit can act; any other text is the reason why it cannot.
    EXPECT_EQ(goblin.GetIsActionable(), "");
    goblin.ConditionRecord().SetCondition("Sleep", 1);
    EXPECT_EQ(goblin.GetIsActionable(), "Sleeping");
    // Sleep is still active here, so a defeat is reported ahead of it.
    goblin.SetLP(0);
    EXPECT_EQ(goblin.GetIsActionable(), "Defeated");

    UnitRecord& hero = NewHero();
    // Two conditions of different lasting: leaving the dungeon removes Critical and keeps Camp.
    hero.ConditionRecord().SetCondition("Camp", 1);
    hero.ConditionRecord().SetCondition("Critical", 1);
    hero.SetStance(StanceCode::Charge, 4);
    hero.ConsumptionSkillNum = 3;
    hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Dungeon,
                                   std::make_shared<SkillRecord>("Dud", 1, 0, 0), 1, false);
    hero.ClearDungeon();
    EXPECT_TRUE(hero.DeckRecord().DungeonDeckCards.empty());
    EXPECT_EQ(hero.ConsumptionSkillNum, 0);
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 0);
    ASSERT_EQ(hero.ConditionRecord().ConditionStatuses.size(), 1u);
    EXPECT_EQ(hero.ConditionRecord().ConditionStatuses[0]->ID, "Camp");
}

TEST_F(UnitRecordTest, BagSlotsFollowSacks) {
    UnitRecord& hero = NewHero();  // holds the starting potion
    // One slot without a sack, and the starting potion already fills it, so the first Herb is
    // refused. Each of the two sacks adds a slot.
    EXPECT_EQ(hero.GetMaxItemNum(), 1);
    EXPECT_FALSE(hero.AddItem(std::make_shared<SkillRecord>("Herb", 1, 0, 0)));
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Sack", 1));
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Sack2", 1));
    EXPECT_EQ(hero.GetMaxItemNum(), 3);
    EXPECT_TRUE(hero.AddItem(std::make_shared<SkillRecord>("Herb", 1, 0, 0)));
    EXPECT_TRUE(hero.AddItem(std::make_shared<SkillRecord>("Ether", 1, 0, 0)));
    EXPECT_FALSE(hero.AddItem(std::make_shared<SkillRecord>("Bandage", 1, 0, 0)));
    // Reading past the last slot gives null, and deleting past it does nothing.
    EXPECT_EQ(hero.GetItem(3), nullptr);
    hero.DeleteItem(7);
    // Later items move down after a deletion, so Herb is now in slot 0 and indexes held from
    // before are stale.
    hero.DeleteItem(0);
    ASSERT_EQ(hero.GetItemList().size(), 2u);
    EXPECT_EQ(hero.GetItem(0)->GetID(), "Herb");
    // Replaces what is in the slot, so the bag does not grow.
    hero.SetItem(std::make_shared<SkillRecord>("Bandage", 1, 0, 0), 1);
    EXPECT_EQ(hero.GetItem(1)->GetID(), "Bandage");
}

/// Stands for a status panel or picture controller of a scene.
class SceneMarker : public engine::Component {};

TEST_F(UnitRecordTest, SceneReferencesOutliveTheirSceneSafely) {
    UnitRecord& hero = NewHero();
    auto* picture = engine::GameObject::Create("HeroPicture");
    picture->transform().localPosition = engine::Vector3(1, 2, 3);
    // One component serves as both controllers, since only its lifetime matters here.
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<SceneMarker>();
    hero.SpriteObject = picture;
    hero.StatusController = panel;
    hero.SpriteController = panel;
    // Scene objects are written as their instance number and not by content.
    const std::string pictureNumber = "\"SpriteObject\":" + std::to_string(picture->GetInstanceID());
    EXPECT_NE(engine::ToJson(*run->Record).find(pictureNumber), std::string::npos)
        << "a live object is saved by number";
    EXPECT_EQ(hero.GetEffectPosition(), engine::Vector3(1, 2, 3));

    // The scene ends: its objects are freed while the hero record lives on.
    engine::GameObject::Destroy(picture);
    engine::GameObject::Destroy(&panel->gameObject());
    // The step lets the engine finish destroying the objects. From then on the record's references
    // must read as gone, and they are saved as 0.
    world->Step(1);
    const std::string text = engine::ToJson(*run->Record);
    EXPECT_NE(text.find("\"SpriteObject\":0,\"SpriteController\":0,\"StatusController\":0"),
              std::string::npos);
    EXPECT_EQ(hero.GetEffectPosition(), engine::Vector3()) << "a gone picture gives no position";
    // 53 + 2 = 55. Reading the maximum life shows the effect, and that asks for a position.
    hero.ConditionRecord().SetCondition("Vigor", 2);
    RecordHooks::Get().ShowEffect = [](const std::string&, engine::Vector3) {};
    EXPECT_EQ(hero.GetMaxLP(), 55) << "a shown effect asks the position of a gone picture";
}

}  // namespace
}  // namespace game::testing
