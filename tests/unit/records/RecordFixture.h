/*
 * Builds the ground that tests derived from RecordTest stand on. Short factory functions turn a
 * few arguments into table rows, MakeDatabase joins the rows into one catalogue, and SetUp
 * installs it in the run that the RunContext lookups then serve. Tests reach the rows through Db()
 * and start a hero through NewHero(). Rows refer to each other by text ID, so renaming one means
 * changing every place that names it, in the catalogue and in the tests.
 */
#pragma once
// A small world for record tests: a run of its own with a hand-made table catalogue, a fresh save
// record, cleared hooks and a seeded random generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace game::testing {

// Options and level come last and default to none, so a catalogue row spells them out only where
// they matter.
inline SkillElement Element(SkillCode code, PowerCode power, int base, int rate, TargetCode target,
                            std::vector<SkillOption> options = {}, LevelCode level = LevelCode::None) {
    SkillElement e;
    e.SkillCode = code;
    e.PowerCode = power;
    e.BaseValue = base;
    e.RateValue = rate;
    e.Target = target;
    e.skillOptionList = std::move(options);
    e.LevelCode = level;
    return e;
}

inline SkillParams Skill(std::string id, CategoryCode category, int sp, std::vector<SkillElement> use,
                         UseCode useCode = UseCode::None) {
    SkillParams s;
    s.ID = std::move(id);
    // The two names differ in their suffix, so a test can tell from the text alone which language
    // was picked.
    s.Names = {s.ID + "-ja", s.ID + "-en"};
    s.CategoryCode = category;
    s.SkillPoint = sp;
    s.UseElement = std::move(use);
    s.UseCode = useCode;
    return s;
}

inline ConditionParams Condition(std::string id, ConditionCategory category, std::vector<ConditionCode> codes,
                                 DicreaseCode dicrease = DicreaseCode::None,
                                 DicreaseAmountCode amount = DicreaseAmountCode::None) {
    ConditionParams c;
    c.ID = std::move(id);
    c.Names = {c.ID + "-ja", c.ID + "-en"};
    c.Category = category;
    c.conditionCodes = std::move(codes);
    c.Dicrease = dicrease;
    c.DicreaseAmount = amount;
    return c;
}

// Covers only the value and spec code. Interval, action and skill are set afterwards on the
// returned object, as for Map and Cannon below.
inline EquipmentParams Equipment(std::string id, int value, SpecCode spec = SpecCode::None) {
    EquipmentParams e;
    e.ID = std::move(id);
    e.Names = {e.ID, e.ID};
    e._value = value;
    e._specCode = spec;
    return e;
}

inline MonsterParams Monster(std::string code, int count, int attackRate, int vitalRate,
                             std::vector<std::string> skills) {
    MonsterParams m;
    m.UnitCode = std::move(code);
    m.MonsterNames = {m.UnitCode, m.UnitCode};
    m.Count = count;
    m.AttackRate = attackRate;
    m.VitalRate = vitalRate;
    m.Skills = std::move(skills);
    // Turned off so that the order of the skills is not left to chance.
    m.IsRandomSkillOrder = false;
    return m;
}

inline LocalizeParams Text(std::string id, std::string en) {
    LocalizeParams p;
    p.ID = std::move(id);
    // The Japanese text is the English one behind a ja: mark, so a lookup in the wrong language
    // shows up.
    p.Localizes = {"ja:" + en, en};
    return p;
}

/// The hand-made catalogue every record test shares; rows are named after what they exercise.
inline std::shared_ptr<DatabaseOperator> MakeDatabase() {
    // Each call builds a new catalogue, so a test may change rows without affecting the next one.
    auto db = std::make_shared<DatabaseOperator>();
    auto& skills = db->SkillData;
    using SC = SkillCode;
    using PC = PowerCode;
    using TC = TargetCode;
    // Bomb and Potion are the two consumed cards and carry different level codes. Dud has no use
    // elements at all; its only effect is the deal element added below.
    skills.HeroSkillList = {
        Skill("Strike", CategoryCode::AttackPhysical, 1,
              {Element(SC::Damage, PC::Physical, 2, 100, TC::Enemy)}),
        Skill(
            "Block", CategoryCode::Guard, 1,
            {Element(SC::Guard, PC::Guard, 3, 100, TC::Self), Element(SC::Guard, PC::Guard, 0, 0, TC::Self)}),
        Skill("Bomb", CategoryCode::AttackChemical, 2,
              {Element(SC::Damage, PC::Chemical, 5, 0, TC::EnemyAll, {}, LevelCode::CostDown)},
              UseCode::Consumption),
        Skill("Potion", CategoryCode::Recovery, 0,
              {Element(SC::Recovery, PC::Recovery, 4, 0, TC::Self, {}, LevelCode::NoConsumption)},
              UseCode::Consumption),
        Skill("Dud", CategoryCode::Bad, 0, {}),
    };
    // Index 2 is Bomb and index 4 is Dud. A row inserted before them would hand these settings to
    // another card.
    skills.HeroSkillList[2].MaterialPoint = 2;
    skills.HeroSkillList[4].DealElement = {Element(SC::Draw, PC::None, 1, 0, TC::Self)};
    // Bite and Claw differ only in their names and base value, 1 against 2, so a result shows
    // which of them was used.
    skills.MonsterSkillList = {Skill("Bite", CategoryCode::AttackPhysical, 0,
                                     {Element(SC::Damage, PC::Physical, 1, 100, TC::Enemy)}),
                               Skill("Claw", CategoryCode::AttackPhysical, 0,
                                     {Element(SC::Damage, PC::Physical, 2, 100, TC::Enemy)})};
    skills.OtherSkillList = {Skill("Inn", CategoryCode::None, 0, {}),
                             Skill("Cheer", CategoryCode::None, 0, {})};
    skills.ItemSkillList = {
        Skill("RecoveryPortion", CategoryCode::Item, 0, {}), Skill("Herb", CategoryCode::Item, 0, {}),
        Skill("Bandage", CategoryCode::Item, 0, {}), Skill("Ether", CategoryCode::Item, 0, {})};

    using CC = ConditionCode;
    using Cat = ConditionCategory;
    using DC = DicreaseCode;
    using DA = DicreaseAmountCode;
    auto& conditions = db->ConditionData;
    // Several rows share a code but differ in how they run down. Shell and Buckler both have
    // DamagedDown, but only Buckler has a decrease rule; Critical, TwinStrike and Fading all have
    // AttackUp with the amounts All, Minus and Half. TwinStrike also lists its code twice, which
    // covers a repeated code within one condition.
    conditions.GoodConditionList = {
        Condition("Critical", Cat::Good, {CC::AttackUp}, DC::Boot, DA::All),
        Condition("Guarded", Cat::Good, {CC::GuardUp}, DC::Boot, DA::All),
        Condition("TwinStrike", Cat::Good, {CC::AttackUp, CC::AttackUp}, DC::Boot, DA::Minus),
        Condition("Halving", Cat::Good, {CC::DamagedHalf}),
        Condition("Shell", Cat::Good, {CC::DamagedDown}),
        Condition("Buckler", Cat::Good, {CC::DamagedDown}, DC::Boot, DA::All),
        Condition("Revive", Cat::Good, {CC::Resuscitation}, DC::Boot, DA::All),
        Condition("Bomber", Cat::Good, {CC::DamagedToTimerBomb}),
        Condition("Ward", Cat::Good, {CC::Disable_BadCondition}),
        Condition("Keep", Cat::Good, {CC::KeepGuard}),
        Condition("Vigor", Cat::Good, {CC::LifeUp}),
        Condition("Mend", Cat::Good, {CC::RecoveryUp}),
        Condition("Fading", Cat::Good, {CC::AttackUp}, DC::Before, DA::Half),
    };
    conditions.BadConditionList = {
        Condition("Poison", Cat::Bad, {CC::None}, DC::Before, DA::Minus),
        Condition("Stubborn", Cat::Bad, {CC::None}),
        Condition("Slow", Cat::Bad, {CC::DealDown}),
        Condition("Sleep", Cat::Bad, {CC::DisableAction}),
        Condition("Seal", Cat::Bad, {CC::DisableSkill}),
        Condition("Brittle", Cat::Bad, {CC::DamagedUp}),
        Condition("Jam", Cat::Bad, {CC::DisableGuard}),
    };
    // Indexes 0 and 1 are Poison and Stubborn, so these two rows must stay at the front of the
    // list.
    conditions.BadConditionList[0].Attribute = AttributeCode::Poison;
    conditions.BadConditionList[1]._unResist = true;
    conditions.NeutralConditionList = {
        Condition("TimerBomb", Cat::Neutral, {CC::None}), Condition("Charge", Cat::Neutral, {CC::Charge}),
        Condition("SongA", Cat::Song, {CC::None}), Condition("SongB", Cat::Song, {CC::None})};
    conditions.DungeonConditionList = {Condition("Camp", Cat::Good, {CC::None})};
    conditions.DungeonConditionList[0]._isDungeon = true;
    conditions.PersonaConditionList = {Condition("Thorns", Cat::Neutral, {CC::None})};
    // Thorns ties a persona to a skill: Slime names it below, and it attaches Bite to the
    // DefenseDamaged action.
    conditions.PersonaConditionList[0].skill = "Bite";
    conditions.PersonaConditionList[0].bootCode = SkillActionCode::DefenseDamaged;

    auto& equipment = db->EquipmentData;
    // Gloves and Belt share a spec code so that a test can see their values add up. The other rows
    // have none and must stay out of that sum.
    equipment.EquipmentList = {Equipment("Sack", 0),
                               Equipment("Sack2", 0),
                               Equipment("Stone", 50),
                               Equipment("Drag", 50),
                               Equipment("Raincoat", 0),
                               Equipment("NonPoison", 0),
                               Equipment("Gloves", 10, SpecCode::Str),
                               Equipment("Belt", 15, SpecCode::Str)};
    EquipmentParams map = Equipment("Map", 0);
    map._intervalCode = IntervalCode::Turn;
    map._intervalNum = 3;
    map._actionCode = SkillActionCode::TurnStart;
    map._skill = "Bite";
    EquipmentParams cannon = Equipment("Cannon", 0);
    cannon._intervalCode = IntervalCode::AttackPhysical;
    cannon._intervalNum = 2;
    cannon._actionCode = SkillActionCode::Attack;
    cannon._skill = "Bite";
    // With an interval of 1, Flute would be due at the first counted use. That it stays silent
    // shows that skill uses are not counted.
    EquipmentParams flute = Equipment("Flute", 0);
    flute._intervalCode = IntervalCode::UseSkill;
    flute._intervalNum = 1;
    flute._actionCode = SkillActionCode::Attack;
    flute._skill = "Bite";
    // Box sets no interval, so its action alone decides when it is due. It uses Claw where the
    // three rows above use Bite.
    EquipmentParams box = Equipment("Box", 0);
    box._actionCode = SkillActionCode::Attack;
    box._skill = "Claw";
    equipment.OtherEquipmentList = {map, cannon, flute, box};

    auto& monsters = db->MonsterData;
    // Random in Slime's skills matches no row in the skill lists above, while Bite does.
    monsters.MonsterList = {Monster("Slime", 0, 150, 100, {"Random", "Bite"}),
                            Monster("Goblin", 5, 100, 200, {"Bite", "Claw"})};
    // The second name has no condition row, so whatever resolves personas meets an unknown ID
    // beside a known one.
    monsters.MonsterList[0].personas = {"Thorns", "NoSuchCondition"};
    monsters.BossList = {Monster("Ogre", 2, 100, 100, {"Claw"})};
    // Both dungeons get the same normal and boss groups, so the choice between them does not
    // change which enemies are on offer.
    for (DungeonCode code : {DungeonCode::Plain, DungeonCode::Tower}) {
        MonsterHavitat normal;
        normal.Code = code;
        normal.Groups = {MonsterGroup{0, {"Slime", "Goblin"}}};
        monsters.HavitatList.push_back(normal);
        MonsterHavitat boss;
        boss.Code = code;
        boss.Groups = {MonsterGroup{0, {"Ogre"}}};
        monsters.BossHavitatList.push_back(boss);
    }

    // Only Plain and Tower have dungeon rows. The discovery tests also name River, Forest and
    // Desert, so recording a discovery must not depend on a row being there.
    for (DungeonCode code : {DungeonCode::Plain, DungeonCode::Tower}) {
        DungeonParams d;
        d.Code = code;
        d._dungeonLevel = 1;
        d._increaseEnemyLevel = 1;
        d.FloorNum = 30;
        db->DungeonData.DungeonList.push_back(d);
    }

    auto job = [](JobCode code, std::vector<std::string> deck) {
        JobParams j;
        j.Code = code;
        j.Skills = std::move(deck);
        return j;
    };
    // A new record already holds Blacksmith, which leaves exactly two jobs for the release tests.
    // Its deck names Strike twice, so a starting deck may hold the same ID more than once.
    db->JobData.JobList = {job(JobCode::Blacksmith, {"Strike", "Strike", "Block"}),
                           job(JobCode::Carpenter, {"Block"}), job(JobCode::Hunter, {"Strike"})};

    QuestParams quest;
    quest.code = "LostCat";
    db->QuestData.QuestList = {quest};
    NpcParams npc;
    npc.code = NpcCode::Trade;
    db->NpcData.NpcList = {npc};
    // Only the attack-up code has an effect template; the other codes show nothing.
    PrefabData::RegisterTemplate("fx_attack_up", [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    PrefabParams attackUp;
    attackUp._id = "AttackUp";
    // This must equal the template name registered above. The registered factory returns null, so
    // the name can be known without a real object being built.
    attackUp._prefab = "fx_attack_up";
    db->PrefabData.EffectPrefabList = {attackUp};
    return db;
}

/// Test base: one world and a run of its own with the catalogue above and a new save record.
class RecordTest : public ::testing::Test {
  protected:
    // The seed comes first so that any draw made during setup is repeatable too. The hooks are
    // cleared before HeroLost is set, since a later reset would drop it again.
    void SetUp() override {
        engine::Random::InitState(1234);
        RecordHooks::Reset();
        world = std::make_unique<engine::World>();
        run = std::make_unique<LocalRun>();
        run->SetDatabase(MakeDatabase());
        RecordHooks::Get().HeroLost = [this] { heroLost = true; };
    }

    // The HeroLost hook captures this fixture, so the hooks go first. The run is released before
    // the world, the reverse of their creation. The world is used without a null check, so a SetUp
    // must have come before.
    void TearDown() override {
        RecordHooks::Reset();
        run.reset();
        world->Clear();
        world.reset();
    }

    // The reference is valid only while the run lives, and changes made through it reach the run's
    // own tables.
    DatabaseOperator& Db() { return *run->Database; }
    /// A new hero of the selected play record, as a run starts it.
    UnitRecord& NewHero() {
        // Starting the team again gives a new hero, so do not keep using a reference from an
        // earlier call.
        RunContext::TeamRecord()->Init();
        return *RunContext::HeroRecord();
    }

    // Declared before the run on purpose: members are destroyed in reverse order, so the run would
    // still go first if TearDown were not reached.
    std::unique_ptr<engine::World> world;
    std::unique_ptr<LocalRun> run;
    /// The hero fell (the run owner's loss).
    bool heroLost = false;
};

}  // namespace game::testing
