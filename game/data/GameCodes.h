/*
 * Maps the game's integer codes to enumerations and translates both ways between codes and their
 * text names. Each enumeration is backed by a name table reached through CodeNames, and the
 * generic lookups walk that table from the front, so the table's order decides which name wins
 * when two share a value. CodeSetName supplies the set's own name next to it. Adding a code set
 * takes an enumeration plus a declaration and definition of both specialisations, and adding a
 * member takes a matching table row, since the lookups know only what the table lists.
 * EachCodeOnce stands apart and checks other tables keyed by code at compile time.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The game's code sets. Values are part of the save and table contract: never renumber.

namespace game {

// The empty value is -1 because 0 is a real scene, so a value-initialised SceneName is Load, not
// NONE. Code that needs "no scene" has to assign NONE explicitly.
enum class SceneName : int32_t {
    NONE = -1,
    Load = 0,
    Title = 1,
    Ready = 2,
    Town = 3,
    Dungeon = 4,
    Quest = 5,
    Battle = 6,
    Cloud = 7,
    Ending = 8,
};
enum class TransitionMode : int32_t {
    Normal = 0,
    Title = 1,
    Encount = 2,
};
// Shares names with SceneName but not numbers: Town is 20 here and 3 there, Battle is 40 here and
// 6 there. Converting between the two needs a mapping, since a plain cast gives a value with no
// member.
enum class TeamStatusCode : int32_t {
    None = 0,
    Ready = 10,
    Town = 20,
    Dungeon = 30,
    Battle = 40,
};
enum class BattleCategory : int32_t {
    Normal = 0,
    DungeonBoss = 1,
    LastBoss1 = 2,
    LastBoss2 = 3,
};
// There is no member with value 0, so a value-initialised BGMCode matches no track. The values are
// also spaced out, which rules out using them directly as array indexes.
enum class BGMCode : int32_t {
    Title = 100,
    Town = 200,
    Dungeon1 = 300,
    Dungeon2 = 310,
    Dungeon3 = 320,
    LastDungeon = 400,
    Battle1 = 500,
    Battle2 = 510,
    LastBattle = 600,
    Lost = 700,
    LastBoss = 800,
    Ending = 900,
};
enum class SECode : int32_t {
    Start = 0,
    Levelup = 1,
    Money = 2,
    Trade = 3,
    GetEquipment = 4,
    GetItem = 5,
    GetSkill = 6,
    Craft = 7,
    Move = 8,
    DealCard = 9,
    UseCard = 10,
    Open = 11,
    Damage = 12,
    Success = 13,
    Fail = 14,
    Target = 15,
    Defeated = 16,
    BossDefeated = 17,
    Win = 18,
    Encount = 19,
    Cheer = 20,
    Cat = 21,
    Katsu = 22,
    LastBossVoice1 = 23,
    LastBossVoice2 = 24,
};
enum class PrefabCode : int32_t {
    PoisonEffect = 0,
    RecoveryEffect = 1,
    ChargeEffect = 2,
    UseEffect = 3,
    ConsumptionEffect = 4,
    ExtinctionEffect = 5,
    CanvasNPC = 6,
    CanvasFood = 7,
};
enum class Sort : int32_t {
    OrderAcquisition = 0,
    OrderCategory = 1,
    OrderCost = 2,
};
enum class SkillInfoMode : int32_t {
    Check = 0,
    Change = 1,
    Levelup = 2,
    Remove = 3,
    Takeout = 4,
};
enum class UnitCategory : int32_t {
    Hero = 0,
    Enemy = 1,
};
// None is -1 and 0 is Blacksmith, so zeroed memory reads as a real job. The values run without
// gaps from 0 to 11 and then jump to 1000, 1100 and 2000, so an array indexed by job must exclude
// None and these last three.
enum class JobCode : int32_t {
    None = -1,
    Blacksmith = 0,
    Carpenter = 1,
    Lumberjack = 2,
    Hunter = 3,
    Tinker = 4,
    Singer = 5,
    Chemist = 6,
    Doctor = 7,
    Engineer = 8,
    Architect = 9,
    Tamer = 10,
    Savant = 11,
    Monster = 1000,
    Winged = 1100,
    Other = 2000,
};
// Apart from None, the values run from 0 to 9 without gaps and can index a ten-element array. None
// is -1 and must be ruled out before such an access.
enum class SpecCode : int32_t {
    None = -1,
    Str = 0,
    Int = 1,
    Mnd = 2,
    Vit = 3,
    Tgh = 4,
    Agi = 5,
    Dex = 6,
    Con = 7,
    Res = 8,
    Luk = 9,
};
enum class StanceCode : int32_t {
    Guard = 0,
    Hide = 1,
    Charge = 2,
};
// SkillCode has members with the same three names at 1000, 1001 and 1002, against 0, 1 and 2 here.
// The enumerations are scoped, so the compiler keeps them apart, but a bare integer no longer
// tells which set it came from.
enum class PointCode : int32_t {
    SkillPoint = 0,
    ArrowPoint = 1,
    MaterialPoint = 2,
};
enum class CategoryCode : int32_t {
    None = 0,
    AttackPhysical = 10,
    AttackRange = 20,
    AttackChemical = 30,
    Guard = 40,
    Recovery = 60,
    ConditionUp = 70,
    ConditionDown = 80,
    Music = 90,
    Special = 100,
    Bad = 200,
    Item = 300,
};
enum class UseCode : int32_t {
    None = 0,
    Consumption = 1,
    Fade = 2,
    Extinction = 3,
    Decay = 4,
};
enum class BootCode : int32_t {
    Use = 0,
    Deal = 1,
    Reserve = 2,
};
// CureSkill and Clinch are both 1070 and therefore the same value at run time: they compare equal,
// and one switch cannot have a case for each. Code that must tell them apart has to work from the
// name before it is parsed.
enum class SkillCode : int32_t {
    None = 0,
    Damage = 100,
    Guard = 300,
    DoubleGuard = 310,
    Charge = 500,
    Recovery = 600,
    Condition = 700,
    GoodConditionUp = 710,
    BadConditionUp = 720,
    SkillPoint = 1000,
    ArrowPoint = 1001,
    MaterialPoint = 1002,
    Drain = 1010,
    Swallow = 1011,
    Deck = 1020,
    Draw = 1030,
    Rycycling = 1040,
    Cancel = 1050,
    Cure = 1060,
    CureSkill = 1070,
    Clinch = 1070,
    AllConstMinus = 1080,
    RandomCostMinus = 1090,
    DefeatedNum = 1100,
    LevelUp = 1110,
};
// The third letter of SKillPower is no slip to tidy up in one place: the identifier is spelt with
// a capital K here, and the lookups by name are case-sensitive, so a rename can break text that
// carries the old spelling.
enum class PowerCode : int32_t {
    None = 0,
    Physical = 10,
    Chemical = 20,
    Guard = 30,
    Charge = 60,
    Recovery = 70,
    ConditionToTeam = 80,
    ConditionToEnemy = 90,
    LV = 100,
    LP = 200,
    DamagedLP = 201,
    MaxLP = 202,
    GP = 210,
    HP = 220,
    CP = 230,
    SP = 240,
    AP = 250,
    MP = 260,
    GOLD = 270,
    SKillPower = 310,
    GoodConditionCount = 400,
    BadConditionCount = 410,
};
enum class TargetCode : int32_t {
    None = 0,
    Self = 10,
    Friend = 20,
    FriendAll = 30,
    Team = 40,
    RandomTeam = 50,
    Enemy = 110,
    EnemyAll = 120,
    EnemyRandom = 130,
    Counter = 140,
    All = 200,
    AllRandom = 210,
};
enum class SkillOption : int32_t {
    None = 0,
    UnCharge = 10,
    UnCondition = 11,
    Sting = 20,
    ConsumptionRate = 30,
    DestSkillRate = 31,
    EquipmentRate = 32,
    EnemyMaxRate = 33,
    EnemySingleRate = 34,
    GuardKiller = 40,
};
enum class AttributeCode : int32_t {
    None = 0,
    Fire = 1,
    Ice = 2,
    Energy = 3,
    Wind = 4,
    Poison = 10,
    Exprosion = 20,
    Trap = 30,
    SelfDamage = 40,
};
enum class LevelCode : int32_t {
    None = 0,
    BaseRateUP = 10,
    BaseUP = 20,
    RateUP = 30,
    CostDown = 40,
    NoConsumption = 50,
};
// The numbering has gaps, for example no 13 and nothing from 23 to 25, so a loop over consecutive
// integers would produce values that belong to no member. Walk CodeNames to visit the listed ones.
enum class SkillActionCode : int32_t {
    None = 0,
    Attack = 10,
    AttackDamaged = 11,
    AttackNoDamaged = 12,
    AttackWithoutChemical = 14,
    AttackTarget = 15,
    Defense = 20,
    DefenseDamaged = 21,
    DefenseNoDamaged = 22,
    DefenseClose = 26,
    DefenseSelfDamage = 27,
    SkillAttack = 30,
    SkillAttackPhysical = 31,
    SkillGuard = 40,
    TurnStart = 110,
    TurnEnd = 120,
    CommandStart = 130,
    CommandEnd = 140,
    BattleWon = 150,
    BattleLost = 160,
    BattleStart = 170,
    Revival = 210,
    Death = 220,
    LifeOverHalf = 250,
    LifeHalf = 260,
    Defeated = 510,
    Consumption = 520,
};
// Finish is 0, so a value-initialised result already reads as Finish. A path that leaves early has
// to set one of the other codes itself.
enum class SkillResultCode : int32_t {
    Finish = 0,
    ShortSkillPoint = 1,
    ShortArrowPoint = 2,
    ShortMaterialPoint = 3,
    OutOfPlace = 4,
};
enum class ConditionCategory : int32_t {
    Good = 0,
    Bad = 1,
    Neutral = 2,
    Song = 3,
};
enum class DicreaseCode : int32_t {
    None = 0,
    Before = 100,
    After = 200,
    UsedSkill = 300,
    UsedAttackSkill = 310,
    UsedDefenseSkill = 320,
    Attacking = 400,
    Defense = 500,
    DefenseDamaged = 510,
    DefenseDamagedPhysical = 520,
    Boot = 600,
    Move = 1000,
};
enum class DicreaseAmountCode : int32_t {
    None = 0,
    All = 10,
    Half = 20,
    Minus = 30,
};
// Guard is 9000 and Charge 9020 here, while SkillCode has them at 300 and 500 and StanceCode at 0
// and 2. A stored integer is only meaningful together with the set it belongs to.
enum class ConditionCode : int32_t {
    None = 0,
    AttackUp = 10,
    AttackDouble = 11,
    RecoveryUp = 30,
    LifeUp = 40,
    GuardUp = 50,
    DamagedDown = 210,
    DamagedHalf = 211,
    CostMinus_Over = 320,
    Disable_BadCondition = 330,
    KeepGuard = 340,
    CostZero = 350,
    CostMinus = 360,
    Resuscitation = 370,
    DamagedToTimerBomb = 380,
    BootUp = 390,
    DealUp = 400,
    DealDown = 401,
    AttackDown = 1010,
    GuardDown = 1030,
    DamagedUp = 1210,
    PoisonDamageUp = 1220,
    DisableAction = 1510,
    DisableGuard = 1520,
    DisableSkill = 1530,
    DisableAttack = 1540,
    FireUp = 2010,
    FireDown = 2011,
    IceUp = 2020,
    EnergyUp = 2030,
    WindUp = 2040,
    PoisonUp = 2100,
    FireResist = 3010,
    FireDamageUp = 3011,
    IceResist = 3020,
    IceDamageUp = 3021,
    EnergyResist = 3030,
    EnergyDamageUp = 3031,
    WindResist = 3040,
    WindDamageUp = 3041,
    ExprosionDamgeUp = 3200,
    Disable_BadCondition_Song = 5020,
    Guard = 9000,
    Charge = 9020,
};
enum class DungeonCode : int32_t {
    None = 0,
    Plain = 1,
    River = 2,
    Forest = 3,
    Desert = 4,
    Waterfall = 5,
    Marsh = 6,
    Mountain = 7,
    Ruin = 8,
    Tower = 9,
};
enum class IntervalCode : int32_t {
    None = 0,
    Turn = 10,
    UseSkill = 100,
    AttackPhysical = 110,
};
enum class NpcCode : int32_t {
    None = 0,
    Trade = 1,
    Conditionup = 2,
    Recovery = 3,
    Remove = 4,
    Levelup = 5,
};
// Some numbers coincide with SkillCode and others do not: Condition is 700 in both, but Recovery
// is 100 here and 600 there. The match is no basis for casting one into the other.
enum class ResultCode : int32_t {
    None = 0,
    Recovery = 100,
    Cure = 110,
    Gold = 200,
    Skill = 300,
    Equipment = 400,
    Damage = 500,
    Encount = 600,
    Condition = 700,
    Spec = 800,
    Battle = 900,
    SkillUp = 1000,
    SkillDown = 1100,
};
// There is no None member, and 0 is Sack, so an absent item needs a separate representation such
// as an empty optional. The members before FULL run from 0 to 25 without gaps, which makes FULL's
// 26 equal to their count.
enum class EquipmentCode : int32_t {
    Sack = 0,
    Sack2 = 1,
    Gloves = 2,
    Drink = 3,
    Box = 4,
    Pad = 5,
    Stone = 6,
    Boots = 7,
    Belt = 8,
    FirstaidSet = 9,
    Map = 10,
    Cannon = 11,
    Stick = 12,
    Bag = 13,
    Drag = 14,
    Chainmail = 15,
    Cushion = 16,
    Calculator = 17,
    Flute = 18,
    Raincoat = 19,
    Barricade = 20,
    Splay = 21,
    Dropper = 22,
    Dice = 23,
    NonPoison = 24,
    PowerJwel_STR = 25,
    FULL = 26,
};

/// One name of one code value; a value may carry several names (SkillCode 1070).
template <typename E>
struct CodeName {
    // A view does not own its characters, so the text behind it must live as long as the table is
    // in use. String literals meet this because they last for the whole program.
    std::string_view Name;
    E Value;
};

/// The name table of a code set, in declaration order (specialised for every code set).
template <typename E>
std::span<const CodeName<E>> CodeNames();

/// True for every enumeration that has a name table.
template <typename E>
concept GameCode = std::is_enum_v<E> && requires {
    CodeNames<E>();
};

// The primary template has no body, so a set's table exists only where its specialisation is
// defined. These declarations stand above the lookups because a specialisation must be declared
// before a use that would instantiate the primary. As full specialisations they are ordinary
// functions: each needs exactly one definition, and one placed in a header would have to be
// inline.
template <>
std::span<const CodeName<SceneName>> CodeNames<SceneName>();
template <>
std::span<const CodeName<TransitionMode>> CodeNames<TransitionMode>();
template <>
std::span<const CodeName<TeamStatusCode>> CodeNames<TeamStatusCode>();
template <>
std::span<const CodeName<BattleCategory>> CodeNames<BattleCategory>();
template <>
std::span<const CodeName<BGMCode>> CodeNames<BGMCode>();
template <>
std::span<const CodeName<SECode>> CodeNames<SECode>();
template <>
std::span<const CodeName<PrefabCode>> CodeNames<PrefabCode>();
template <>
std::span<const CodeName<Sort>> CodeNames<Sort>();
template <>
std::span<const CodeName<SkillInfoMode>> CodeNames<SkillInfoMode>();
template <>
std::span<const CodeName<UnitCategory>> CodeNames<UnitCategory>();
template <>
std::span<const CodeName<JobCode>> CodeNames<JobCode>();
template <>
std::span<const CodeName<SpecCode>> CodeNames<SpecCode>();
template <>
std::span<const CodeName<StanceCode>> CodeNames<StanceCode>();
template <>
std::span<const CodeName<PointCode>> CodeNames<PointCode>();
template <>
std::span<const CodeName<CategoryCode>> CodeNames<CategoryCode>();
template <>
std::span<const CodeName<UseCode>> CodeNames<UseCode>();
template <>
std::span<const CodeName<BootCode>> CodeNames<BootCode>();
template <>
std::span<const CodeName<SkillCode>> CodeNames<SkillCode>();
template <>
std::span<const CodeName<PowerCode>> CodeNames<PowerCode>();
template <>
std::span<const CodeName<TargetCode>> CodeNames<TargetCode>();
template <>
std::span<const CodeName<SkillOption>> CodeNames<SkillOption>();
template <>
std::span<const CodeName<AttributeCode>> CodeNames<AttributeCode>();
template <>
std::span<const CodeName<LevelCode>> CodeNames<LevelCode>();
template <>
std::span<const CodeName<SkillActionCode>> CodeNames<SkillActionCode>();
template <>
std::span<const CodeName<SkillResultCode>> CodeNames<SkillResultCode>();
template <>
std::span<const CodeName<ConditionCategory>> CodeNames<ConditionCategory>();
template <>
std::span<const CodeName<DicreaseCode>> CodeNames<DicreaseCode>();
template <>
std::span<const CodeName<DicreaseAmountCode>> CodeNames<DicreaseAmountCode>();
template <>
std::span<const CodeName<ConditionCode>> CodeNames<ConditionCode>();
template <>
std::span<const CodeName<DungeonCode>> CodeNames<DungeonCode>();
template <>
std::span<const CodeName<IntervalCode>> CodeNames<IntervalCode>();
template <>
std::span<const CodeName<NpcCode>> CodeNames<NpcCode>();
template <>
std::span<const CodeName<ResultCode>> CodeNames<ResultCode>();
template <>
std::span<const CodeName<EquipmentCode>> CodeNames<EquipmentCode>();

/// Name of a code value (the first declared name when a value has two); the number itself for a
/// value without a name, so a stray value still shows up readably in logs.
template <GameCode E>
std::string ToString(E value) {
    // A front-to-back scan, so cost grows with the size of the table and the first matching row
    // wins. With rows in declaration order, 1070 gives "CureSkill" and never "Clinch", so parsing
    // "Clinch" and printing the result changes the name.
    for (const auto& entry : CodeNames<E>())
        if (entry.Value == value) return std::string(entry.Name);
    // The enumerations have int32_t as their fixed underlying type, so they can hold any 32-bit
    // integer, including one with no member. A BGMCode cast from 150 gives "150", which TryParse
    // will not read back, as it matches names only.
    return std::to_string(static_cast<int32_t>(value));
}

/// Name of a code value, or an empty view for a value without a name.
template <GameCode E>
std::string_view NameOf(E value) {
    // Same scan and same first-match rule as ToString, but without building a string. The returned
    // view refers to the table's characters, so it is valid only as long as they are.
    for (const auto& entry : CodeNames<E>())
        if (entry.Value == value) return entry.Name;
    // The empty view lets a caller detect an unnamed value, which ToString hides by giving back
    // digits.
    return {};
}

/// Looks a code up by its exact name (ordinal comparison); false and `out` untouched when unknown.
template <GameCode E>
bool TryParse(std::string_view name, E& out) {
    // Matching is case-sensitive and trims nothing, so " Fire" or "fire" does not find "Fire".
    // Both names of a shared value are found, since each has its own row.
    for (const auto& entry : CodeNames<E>())
        if (entry.Name == name) {
            // The only write to the output, made just before success is reported. A caller can
            // therefore preload a default and ignore a false return.
            out = entry.Value;
            return true;
        }
    return false;
}

/// Looks a code up by its exact name; empty when unknown.
template <GameCode E>
std::optional<E> ParseCode(std::string_view name) {
    // Zero is only a placeholder here, and in some sets it is a real member, such as Blacksmith in
    // JobCode. It never reaches the caller, because the value is returned only after TryParse has
    // overwritten it.
    E value{};
    if (TryParse(name, value)) return value;
    return std::nullopt;
}

/// True when the integer is the value of a member of the code set.
template <GameCode E>
bool IsDefined(int32_t value) {
    // Takes a plain integer so that raw data can be checked before it is cast to the enumeration.
    // A cast alone rejects nothing: 50 converts to a CategoryCode without complaint, although the
    // set goes from 40 to 60. Negative input needs no special case, and -1 is a proper member of
    // JobCode and SpecCode.
    for (const auto& entry : CodeNames<E>())
        if (static_cast<int32_t>(entry.Value) == value) return true;
    return false;
}

/// Name of the code set itself, for messages ("SkillCode").
template <GameCode E>
std::string_view CodeSetName();

// This list runs parallel to the CodeNames specialisations and has to grow with them. The
// constraint on the template looks only at CodeNames, so a set without its own definition here
// still compiles where it is used and fails at link time. The text behind the returned view must
// outlive the call.
template <>
std::string_view CodeSetName<SceneName>();
template <>
std::string_view CodeSetName<TransitionMode>();
template <>
std::string_view CodeSetName<TeamStatusCode>();
template <>
std::string_view CodeSetName<BattleCategory>();
template <>
std::string_view CodeSetName<BGMCode>();
template <>
std::string_view CodeSetName<SECode>();
template <>
std::string_view CodeSetName<PrefabCode>();
template <>
std::string_view CodeSetName<Sort>();
template <>
std::string_view CodeSetName<SkillInfoMode>();
template <>
std::string_view CodeSetName<UnitCategory>();
template <>
std::string_view CodeSetName<JobCode>();
template <>
std::string_view CodeSetName<SpecCode>();
template <>
std::string_view CodeSetName<StanceCode>();
template <>
std::string_view CodeSetName<PointCode>();
template <>
std::string_view CodeSetName<CategoryCode>();
template <>
std::string_view CodeSetName<UseCode>();
template <>
std::string_view CodeSetName<BootCode>();
template <>
std::string_view CodeSetName<SkillCode>();
template <>
std::string_view CodeSetName<PowerCode>();
template <>
std::string_view CodeSetName<TargetCode>();
template <>
std::string_view CodeSetName<SkillOption>();
template <>
std::string_view CodeSetName<AttributeCode>();
template <>
std::string_view CodeSetName<LevelCode>();
template <>
std::string_view CodeSetName<SkillActionCode>();
template <>
std::string_view CodeSetName<SkillResultCode>();
template <>
std::string_view CodeSetName<ConditionCategory>();
template <>
std::string_view CodeSetName<DicreaseCode>();
template <>
std::string_view CodeSetName<DicreaseAmountCode>();
template <>
std::string_view CodeSetName<ConditionCode>();
template <>
std::string_view CodeSetName<DungeonCode>();
template <>
std::string_view CodeSetName<IntervalCode>();
template <>
std::string_view CodeSetName<NpcCode>();
template <>
std::string_view CodeSetName<ResultCode>();
template <>
std::string_view CodeSetName<EquipmentCode>();

/// True when no code stands twice in the first column of a table of rows (a code-indexed table's
/// static_assert: only the first row of a code would ever be read).
template <class Code, class Value, std::size_t N>
constexpr bool EachCodeOnce(const std::pair<Code, Value> (&rows)[N]) {
    // Compares each row with those after it, so each pair is examined once and the last row has
    // nothing left to check. For codes 10, 20, 10 the first row differs from the second, then
    // equals the third, and the result is false. The second column plays no part. Equality is by
    // value, so rows for CureSkill and Clinch count as a repeat. The work grows with the square of
    // N, but costs nothing at run time inside a static_assert.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].first == rows[j].first) return false;
    return true;
}

}  // namespace game
