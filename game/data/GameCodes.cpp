/*
 * Gives each code enum a text form: a constant table pairing names with values, and two template
 * specialisations, CodeNames for the table and CodeSetName for the enum's own name. Callers pick
 * the set by template argument, which matters because texts such as None, Guard and Damage occur
 * in several sets. The tables are private to this source and reached through spans that stay valid
 * for the whole run. A new enum needs a table and both specialisations; a new value needs a row,
 * and nothing here makes the compiler notice a missing one.
 */
#include "game/data/GameCodes.h"

namespace game {

namespace {

// Each text repeats its enumerator's spelling exactly, here and in the tables below, so this set
// writes NONE in capitals where others write None. The array length is deduced from the rows.
constexpr CodeName<SceneName> SCENENAME_NAMES[] = {
    {"NONE", SceneName::NONE},     {"Load", SceneName::Load},     {"Title", SceneName::Title},
    {"Ready", SceneName::Ready},   {"Town", SceneName::Town},     {"Dungeon", SceneName::Dungeon},
    {"Quest", SceneName::Quest},   {"Battle", SceneName::Battle}, {"Cloud", SceneName::Cloud},
    {"Ending", SceneName::Ending},
};
// Title is also a scene and a music name, and Normal a battle category; the array's element type
// keeps the sets apart.
constexpr CodeName<TransitionMode> TRANSITIONMODE_NAMES[] = {
    {"Normal", TransitionMode::Normal},
    {"Title", TransitionMode::Title},
    {"Encount", TransitionMode::Encount},
};
// Ready, Town, Dungeon and Battle are spelled as in SceneName, but the first entry is None, not
// NONE, so a text cannot be carried over between the two sets unchecked.
constexpr CodeName<TeamStatusCode> TEAMSTATUSCODE_NAMES[] = {
    {"None", TeamStatusCode::None},       {"Ready", TeamStatusCode::Ready},   {"Town", TeamStatusCode::Town},
    {"Dungeon", TeamStatusCode::Dungeon}, {"Battle", TeamStatusCode::Battle},
};
// There is no None row, so this table offers no text for an absent category.
constexpr CodeName<BattleCategory> BATTLECATEGORY_NAMES[] = {
    {"Normal", BattleCategory::Normal},
    {"DungeonBoss", BattleCategory::DungeonBoss},
    {"LastBoss1", BattleCategory::LastBoss1},
    {"LastBoss2", BattleCategory::LastBoss2},
};
// LastDungeon, LastBattle and LastBoss are three separate codes. The set has no None; a
// DungeonParams row that sets no music keeps its default, Dungeon1.
constexpr CodeName<BGMCode> BGMCODE_NAMES[] = {
    {"Title", BGMCode::Title},       {"Town", BGMCode::Town},         {"Dungeon1", BGMCode::Dungeon1},
    {"Dungeon2", BGMCode::Dungeon2}, {"Dungeon3", BGMCode::Dungeon3}, {"LastDungeon", BGMCode::LastDungeon},
    {"Battle1", BGMCode::Battle1},   {"Battle2", BGMCode::Battle2},   {"LastBattle", BGMCode::LastBattle},
    {"Lost", BGMCode::Lost},         {"LastBoss", BGMCode::LastBoss}, {"Ending", BGMCode::Ending},
};
// LastBossVoice1 and LastBossVoice2 are rows of their own; there is no plain LastBossVoice to fall
// back on.
constexpr CodeName<SECode> SECODE_NAMES[] = {
    {"Start", SECode::Start},
    {"Levelup", SECode::Levelup},
    {"Money", SECode::Money},
    {"Trade", SECode::Trade},
    {"GetEquipment", SECode::GetEquipment},
    {"GetItem", SECode::GetItem},
    {"GetSkill", SECode::GetSkill},
    {"Craft", SECode::Craft},
    {"Move", SECode::Move},
    {"DealCard", SECode::DealCard},
    {"UseCard", SECode::UseCard},
    {"Open", SECode::Open},
    {"Damage", SECode::Damage},
    {"Success", SECode::Success},
    {"Fail", SECode::Fail},
    {"Target", SECode::Target},
    {"Defeated", SECode::Defeated},
    {"BossDefeated", SECode::BossDefeated},
    {"Win", SECode::Win},
    {"Encount", SECode::Encount},
    {"Cheer", SECode::Cheer},
    {"Cat", SECode::Cat},
    {"Katsu", SECode::Katsu},
    {"LastBossVoice1", SECode::LastBossVoice1},
    {"LastBossVoice2", SECode::LastBossVoice2},
};
// Six entries end in Effect and two begin with Canvas; suffix and prefix are part of the text, so
// Poison alone equals no row.
constexpr CodeName<PrefabCode> PREFABCODE_NAMES[] = {
    {"PoisonEffect", PrefabCode::PoisonEffect},
    {"RecoveryEffect", PrefabCode::RecoveryEffect},
    {"ChargeEffect", PrefabCode::ChargeEffect},
    {"UseEffect", PrefabCode::UseEffect},
    {"ConsumptionEffect", PrefabCode::ConsumptionEffect},
    {"ExtinctionEffect", PrefabCode::ExtinctionEffect},
    {"CanvasNPC", PrefabCode::CanvasNPC},
    {"CanvasFood", PrefabCode::CanvasFood},
};
// The Order prefix belongs to the text: OrderCost is a name here, Cost alone is not.
constexpr CodeName<Sort> SORT_NAMES[] = {
    {"OrderAcquisition", Sort::OrderAcquisition},
    {"OrderCategory", Sort::OrderCategory},
    {"OrderCost", Sort::OrderCost},
};
// Levelup and Remove also occur in NpcCode, and Levelup in SECode as well, so the text alone does
// not identify the set.
constexpr CodeName<SkillInfoMode> SKILLINFOMODE_NAMES[] = {
    {"Check", SkillInfoMode::Check},     {"Change", SkillInfoMode::Change},
    {"Levelup", SkillInfoMode::Levelup}, {"Remove", SkillInfoMode::Remove},
    {"Takeout", SkillInfoMode::Takeout},
};
// Enemy is a TargetCode text too, where it names a value of another enum.
constexpr CodeName<UnitCategory> UNITCATEGORY_NAMES[] = {
    {"Hero", UnitCategory::Hero},
    {"Enemy", UnitCategory::Enemy},
};
// Walking this set yields None first and Monster, Winged and Other last, so a caller that wants
// only the entries in between must filter.
constexpr CodeName<JobCode> JOBCODE_NAMES[] = {
    {"None", JobCode::None},           {"Blacksmith", JobCode::Blacksmith},
    {"Carpenter", JobCode::Carpenter}, {"Lumberjack", JobCode::Lumberjack},
    {"Hunter", JobCode::Hunter},       {"Tinker", JobCode::Tinker},
    {"Singer", JobCode::Singer},       {"Chemist", JobCode::Chemist},
    {"Doctor", JobCode::Doctor},       {"Engineer", JobCode::Engineer},
    {"Architect", JobCode::Architect}, {"Tamer", JobCode::Tamer},
    {"Savant", JobCode::Savant},       {"Monster", JobCode::Monster},
    {"Winged", JobCode::Winged},       {"Other", JobCode::Other},
};
// EquipmentParams::GetInfo looks up a spec's text by the name of its code, so renaming an entry
// means renaming the matching text key. None makes it skip the spec line.
constexpr CodeName<SpecCode> SPECCODE_NAMES[] = {
    {"None", SpecCode::None}, {"Str", SpecCode::Str}, {"Int", SpecCode::Int}, {"Mnd", SpecCode::Mnd},
    {"Vit", SpecCode::Vit},   {"Tgh", SpecCode::Tgh}, {"Agi", SpecCode::Agi}, {"Dex", SpecCode::Dex},
    {"Con", SpecCode::Con},   {"Res", SpecCode::Res}, {"Luk", SpecCode::Luk},
};
// Guard and Charge recur in SkillCode, PowerCode and ConditionCode; Hide occurs only here.
constexpr CodeName<StanceCode> STANCECODE_NAMES[] = {
    {"Guard", StanceCode::Guard},
    {"Hide", StanceCode::Hide},
    {"Charge", StanceCode::Charge},
};
// The same three texts name entries of SkillCode, which are values of a different enum and cannot
// stand in for these.
constexpr CodeName<PointCode> POINTCODE_NAMES[] = {
    {"SkillPoint", PointCode::SkillPoint},
    {"ArrowPoint", PointCode::ArrowPoint},
    {"MaterialPoint", PointCode::MaterialPoint},
};
// Attack alone is no text here: the set splits it into AttackPhysical, AttackRange and
// AttackChemical. AttackPhysical is also an IntervalCode text.
constexpr CodeName<CategoryCode> CATEGORYCODE_NAMES[] = {
    {"None", CategoryCode::None},
    {"AttackPhysical", CategoryCode::AttackPhysical},
    {"AttackRange", CategoryCode::AttackRange},
    {"AttackChemical", CategoryCode::AttackChemical},
    {"Guard", CategoryCode::Guard},
    {"Recovery", CategoryCode::Recovery},
    {"ConditionUp", CategoryCode::ConditionUp},
    {"ConditionDown", CategoryCode::ConditionDown},
    {"Music", CategoryCode::Music},
    {"Special", CategoryCode::Special},
    {"Bad", CategoryCode::Bad},
    {"Item", CategoryCode::Item},
};
// Consumption and Extinction have similarly named entries in PREFABCODE_NAMES, ending in Effect;
// Fade and Decay have none.
constexpr CodeName<UseCode> USECODE_NAMES[] = {
    {"None", UseCode::None},   {"Consumption", UseCode::Consumption},
    {"Fade", UseCode::Fade},   {"Extinction", UseCode::Extinction},
    {"Decay", UseCode::Decay},
};
// Three texts exist and None is not among them, so an unset code cannot be expressed by name in
// this set.
constexpr CodeName<BootCode> BOOTCODE_NAMES[] = {
    {"Use", BootCode::Use},
    {"Deal", BootCode::Deal},
    {"Reserve", BootCode::Reserve},
};
// AllConstMinus and Rycycling have to be written just as the enum has them; another spelling
// equals no row. The same goes for LevelUp, whose capital U sets it apart from Levelup in SECode.
constexpr CodeName<SkillCode> SKILLCODE_NAMES[] = {
    {"None", SkillCode::None},
    {"Damage", SkillCode::Damage},
    {"Guard", SkillCode::Guard},
    {"DoubleGuard", SkillCode::DoubleGuard},
    {"Charge", SkillCode::Charge},
    {"Recovery", SkillCode::Recovery},
    {"Condition", SkillCode::Condition},
    {"GoodConditionUp", SkillCode::GoodConditionUp},
    {"BadConditionUp", SkillCode::BadConditionUp},
    {"SkillPoint", SkillCode::SkillPoint},
    {"ArrowPoint", SkillCode::ArrowPoint},
    {"MaterialPoint", SkillCode::MaterialPoint},
    {"Drain", SkillCode::Drain},
    {"Swallow", SkillCode::Swallow},
    {"Deck", SkillCode::Deck},
    {"Draw", SkillCode::Draw},
    {"Rycycling", SkillCode::Rycycling},
    {"Cancel", SkillCode::Cancel},
    {"Cure", SkillCode::Cure},
    {"CureSkill", SkillCode::CureSkill},
    {"Clinch", SkillCode::Clinch},
    {"AllConstMinus", SkillCode::AllConstMinus},
    {"RandomCostMinus", SkillCode::RandomCostMinus},
    {"DefeatedNum", SkillCode::DefeatedNum},
    {"LevelUp", SkillCode::LevelUp},
};
// Letter case is part of the text: SKillPower has a capital K and GOLD is all capitals. LP,
// DamagedLP and MaxLP are three distinct entries, so a text must be compared whole and not by its
// ending.
constexpr CodeName<PowerCode> POWERCODE_NAMES[] = {
    {"None", PowerCode::None},
    {"Physical", PowerCode::Physical},
    {"Chemical", PowerCode::Chemical},
    {"Guard", PowerCode::Guard},
    {"Charge", PowerCode::Charge},
    {"Recovery", PowerCode::Recovery},
    {"ConditionToTeam", PowerCode::ConditionToTeam},
    {"ConditionToEnemy", PowerCode::ConditionToEnemy},
    {"LV", PowerCode::LV},
    {"LP", PowerCode::LP},
    {"DamagedLP", PowerCode::DamagedLP},
    {"MaxLP", PowerCode::MaxLP},
    {"GP", PowerCode::GP},
    {"HP", PowerCode::HP},
    {"CP", PowerCode::CP},
    {"SP", PowerCode::SP},
    {"AP", PowerCode::AP},
    {"MP", PowerCode::MP},
    {"GOLD", PowerCode::GOLD},
    {"SKillPower", PowerCode::SKillPower},
    {"GoodConditionCount", PowerCode::GoodConditionCount},
    {"BadConditionCount", PowerCode::BadConditionCount},
};
// RandomTeam puts Random first, while EnemyRandom and AllRandom put it last, so a name cannot be
// put together from its parts.
constexpr CodeName<TargetCode> TARGETCODE_NAMES[] = {
    {"None", TargetCode::None},
    {"Self", TargetCode::Self},
    {"Friend", TargetCode::Friend},
    {"FriendAll", TargetCode::FriendAll},
    {"Team", TargetCode::Team},
    {"RandomTeam", TargetCode::RandomTeam},
    {"Enemy", TargetCode::Enemy},
    {"EnemyAll", TargetCode::EnemyAll},
    {"EnemyRandom", TargetCode::EnemyRandom},
    {"Counter", TargetCode::Counter},
    {"All", TargetCode::All},
    {"AllRandom", TargetCode::AllRandom},
};
// Five entries end in Rate, and the full text is needed to tell them apart. None is a row like the
// others, so having no option can also be written by name.
constexpr CodeName<SkillOption> SKILLOPTION_NAMES[] = {
    {"None", SkillOption::None},
    {"UnCharge", SkillOption::UnCharge},
    {"UnCondition", SkillOption::UnCondition},
    {"Sting", SkillOption::Sting},
    {"ConsumptionRate", SkillOption::ConsumptionRate},
    {"DestSkillRate", SkillOption::DestSkillRate},
    {"EquipmentRate", SkillOption::EquipmentRate},
    {"EnemyMaxRate", SkillOption::EnemyMaxRate},
    {"EnemySingleRate", SkillOption::EnemySingleRate},
    {"GuardKiller", SkillOption::GuardKiller},
};
// Fire, Ice, Energy, Wind, Poison and Exprosion return as prefixes of ConditionCode entries; Trap
// and SelfDamage have no counterpart there.
constexpr CodeName<AttributeCode> ATTRIBUTECODE_NAMES[] = {
    {"None", AttributeCode::None},
    {"Fire", AttributeCode::Fire},
    {"Ice", AttributeCode::Ice},
    {"Energy", AttributeCode::Energy},
    {"Wind", AttributeCode::Wind},
    {"Poison", AttributeCode::Poison},
    {"Exprosion", AttributeCode::Exprosion},
    {"Trap", AttributeCode::Trap},
    {"SelfDamage", AttributeCode::SelfDamage},
};
// UP is in capitals in BaseRateUP, BaseUP and RateUP, while CostDown is mixed case. BaseRateUP is
// an entry of its own beside the other two.
constexpr CodeName<LevelCode> LEVELCODE_NAMES[] = {
    {"None", LevelCode::None},         {"BaseRateUP", LevelCode::BaseRateUP},
    {"BaseUP", LevelCode::BaseUP},     {"RateUP", LevelCode::RateUP},
    {"CostDown", LevelCode::CostDown}, {"NoConsumption", LevelCode::NoConsumption},
};
// EquipmentParams holds one of these as its trigger, and GetInfo asks for the text under the
// code's name, even for None, where a missing text simply adds nothing.
constexpr CodeName<SkillActionCode> SKILLACTIONCODE_NAMES[] = {
    {"None", SkillActionCode::None},
    {"Attack", SkillActionCode::Attack},
    {"AttackDamaged", SkillActionCode::AttackDamaged},
    {"AttackNoDamaged", SkillActionCode::AttackNoDamaged},
    {"AttackWithoutChemical", SkillActionCode::AttackWithoutChemical},
    {"AttackTarget", SkillActionCode::AttackTarget},
    {"Defense", SkillActionCode::Defense},
    {"DefenseDamaged", SkillActionCode::DefenseDamaged},
    {"DefenseNoDamaged", SkillActionCode::DefenseNoDamaged},
    {"DefenseClose", SkillActionCode::DefenseClose},
    {"DefenseSelfDamage", SkillActionCode::DefenseSelfDamage},
    {"SkillAttack", SkillActionCode::SkillAttack},
    {"SkillAttackPhysical", SkillActionCode::SkillAttackPhysical},
    {"SkillGuard", SkillActionCode::SkillGuard},
    {"TurnStart", SkillActionCode::TurnStart},
    {"TurnEnd", SkillActionCode::TurnEnd},
    {"CommandStart", SkillActionCode::CommandStart},
    {"CommandEnd", SkillActionCode::CommandEnd},
    {"BattleWon", SkillActionCode::BattleWon},
    {"BattleLost", SkillActionCode::BattleLost},
    {"BattleStart", SkillActionCode::BattleStart},
    {"Revival", SkillActionCode::Revival},
    {"Death", SkillActionCode::Death},
    {"LifeOverHalf", SkillActionCode::LifeOverHalf},
    {"LifeHalf", SkillActionCode::LifeHalf},
    {"Defeated", SkillActionCode::Defeated},
    {"Consumption", SkillActionCode::Consumption},
};
// ShortSkillPoint corresponds to PointCode's SkillPoint, and likewise for the arrow and material
// rows; Finish and OutOfPlace have no point code behind them.
constexpr CodeName<SkillResultCode> SKILLRESULTCODE_NAMES[] = {
    {"Finish", SkillResultCode::Finish},
    {"ShortSkillPoint", SkillResultCode::ShortSkillPoint},
    {"ShortArrowPoint", SkillResultCode::ShortArrowPoint},
    {"ShortMaterialPoint", SkillResultCode::ShortMaterialPoint},
    {"OutOfPlace", SkillResultCode::OutOfPlace},
};
// Four categories, not two: a test for anything but Good also catches Neutral and Song, not just
// Bad.
constexpr CodeName<ConditionCategory> CONDITIONCATEGORY_NAMES[] = {
    {"Good", ConditionCategory::Good},
    {"Bad", ConditionCategory::Bad},
    {"Neutral", ConditionCategory::Neutral},
    {"Song", ConditionCategory::Song},
};
// DefenseDamaged is a prefix of DefenseDamagedPhysical, so matching on the start of a text would
// confuse the two. Defense and DefenseDamaged are SkillActionCode texts as well.
constexpr CodeName<DicreaseCode> DICREASECODE_NAMES[] = {
    {"None", DicreaseCode::None},
    {"Before", DicreaseCode::Before},
    {"After", DicreaseCode::After},
    {"UsedSkill", DicreaseCode::UsedSkill},
    {"UsedAttackSkill", DicreaseCode::UsedAttackSkill},
    {"UsedDefenseSkill", DicreaseCode::UsedDefenseSkill},
    {"Attacking", DicreaseCode::Attacking},
    {"Defense", DicreaseCode::Defense},
    {"DefenseDamaged", DicreaseCode::DefenseDamaged},
    {"DefenseDamagedPhysical", DicreaseCode::DefenseDamagedPhysical},
    {"Boot", DicreaseCode::Boot},
    {"Move", DicreaseCode::Move},
};
// All also occurs in TargetCode; as the element types differ, a row of one cannot slip into the
// other's table.
constexpr CodeName<DicreaseAmountCode> DICREASEAMOUNTCODE_NAMES[] = {
    {"None", DicreaseAmountCode::None},
    {"All", DicreaseAmountCode::All},
    {"Half", DicreaseAmountCode::Half},
    {"Minus", DicreaseAmountCode::Minus},
};
// Elements are covered unevenly: Fire has Up, Down, Resist and DamageUp rows, Ice, Energy and Wind
// lack Down, Poison has only PoisonUp and PoisonDamageUp, and Exprosion only ExprosionDamgeUp. A
// condition name therefore cannot be composed from an attribute name. Underscores belong to the
// text: CostMinus and CostMinus_Over are two conditions.
constexpr CodeName<ConditionCode> CONDITIONCODE_NAMES[] = {
    {"None", ConditionCode::None},
    {"AttackUp", ConditionCode::AttackUp},
    {"AttackDouble", ConditionCode::AttackDouble},
    {"RecoveryUp", ConditionCode::RecoveryUp},
    {"LifeUp", ConditionCode::LifeUp},
    {"GuardUp", ConditionCode::GuardUp},
    {"DamagedDown", ConditionCode::DamagedDown},
    {"DamagedHalf", ConditionCode::DamagedHalf},
    {"CostMinus_Over", ConditionCode::CostMinus_Over},
    {"Disable_BadCondition", ConditionCode::Disable_BadCondition},
    {"KeepGuard", ConditionCode::KeepGuard},
    {"CostZero", ConditionCode::CostZero},
    {"CostMinus", ConditionCode::CostMinus},
    {"Resuscitation", ConditionCode::Resuscitation},
    {"DamagedToTimerBomb", ConditionCode::DamagedToTimerBomb},
    {"BootUp", ConditionCode::BootUp},
    {"DealUp", ConditionCode::DealUp},
    {"DealDown", ConditionCode::DealDown},
    {"AttackDown", ConditionCode::AttackDown},
    {"GuardDown", ConditionCode::GuardDown},
    {"DamagedUp", ConditionCode::DamagedUp},
    {"PoisonDamageUp", ConditionCode::PoisonDamageUp},
    {"DisableAction", ConditionCode::DisableAction},
    {"DisableGuard", ConditionCode::DisableGuard},
    {"DisableSkill", ConditionCode::DisableSkill},
    {"DisableAttack", ConditionCode::DisableAttack},
    {"FireUp", ConditionCode::FireUp},
    {"FireDown", ConditionCode::FireDown},
    {"IceUp", ConditionCode::IceUp},
    {"EnergyUp", ConditionCode::EnergyUp},
    {"WindUp", ConditionCode::WindUp},
    {"PoisonUp", ConditionCode::PoisonUp},
    {"FireResist", ConditionCode::FireResist},
    {"FireDamageUp", ConditionCode::FireDamageUp},
    {"IceResist", ConditionCode::IceResist},
    {"IceDamageUp", ConditionCode::IceDamageUp},
    {"EnergyResist", ConditionCode::EnergyResist},
    {"EnergyDamageUp", ConditionCode::EnergyDamageUp},
    {"WindResist", ConditionCode::WindResist},
    {"WindDamageUp", ConditionCode::WindDamageUp},
    {"ExprosionDamgeUp", ConditionCode::ExprosionDamgeUp},
    {"Disable_BadCondition_Song", ConditionCode::Disable_BadCondition_Song},
    {"Guard", ConditionCode::Guard},
    {"Charge", ConditionCode::Charge},
};
// DungeonParams uses this enum for its own key and for its successor, both None until set. Asking
// DungeonData for None would therefore match a row whose key was left unset.
constexpr CodeName<DungeonCode> DUNGEONCODE_NAMES[] = {
    {"None", DungeonCode::None},     {"Plain", DungeonCode::Plain},
    {"River", DungeonCode::River},   {"Forest", DungeonCode::Forest},
    {"Desert", DungeonCode::Desert}, {"Waterfall", DungeonCode::Waterfall},
    {"Marsh", DungeonCode::Marsh},   {"Mountain", DungeonCode::Mountain},
    {"Ruin", DungeonCode::Ruin},     {"Tower", DungeonCode::Tower},
};
// EquipmentParams::GetInfo adds an interval text only when the code is not None and passes the
// count along: Turn with _intervalNum 3 asks for the Turn text with 3.
constexpr CodeName<IntervalCode> INTERVALCODE_NAMES[] = {
    {"None", IntervalCode::None},
    {"Turn", IntervalCode::Turn},
    {"UseSkill", IntervalCode::UseSkill},
    {"AttackPhysical", IntervalCode::AttackPhysical},
};
// Conditionup and Levelup have a small u; CategoryCode's ConditionUp and SkillCode's LevelUp are
// different texts.
constexpr CodeName<NpcCode> NPCCODE_NAMES[] = {
    {"None", NpcCode::None},         {"Trade", NpcCode::Trade},   {"Conditionup", NpcCode::Conditionup},
    {"Recovery", NpcCode::Recovery}, {"Remove", NpcCode::Remove}, {"Levelup", NpcCode::Levelup},
};
// Skill, SkillUp and SkillDown share a prefix but are three results, so texts must be matched
// whole. Damage, Recovery, Cure and Condition are SkillCode texts too.
constexpr CodeName<ResultCode> RESULTCODE_NAMES[] = {
    {"None", ResultCode::None},           {"Recovery", ResultCode::Recovery},
    {"Cure", ResultCode::Cure},           {"Gold", ResultCode::Gold},
    {"Skill", ResultCode::Skill},         {"Equipment", ResultCode::Equipment},
    {"Damage", ResultCode::Damage},       {"Encount", ResultCode::Encount},
    {"Condition", ResultCode::Condition}, {"Spec", ResultCode::Spec},
    {"Battle", ResultCode::Battle},       {"SkillUp", ResultCode::SkillUp},
    {"SkillDown", ResultCode::SkillDown},
};
// An equipment row stores one of these texts as its string ID, not the enum value, so after a
// rename here the rows' IDs must change as well. Sack and Sack2 are separate entries.
constexpr CodeName<EquipmentCode> EQUIPMENTCODE_NAMES[] = {
    {"Sack", EquipmentCode::Sack},
    {"Sack2", EquipmentCode::Sack2},
    {"Gloves", EquipmentCode::Gloves},
    {"Drink", EquipmentCode::Drink},
    {"Box", EquipmentCode::Box},
    {"Pad", EquipmentCode::Pad},
    {"Stone", EquipmentCode::Stone},
    {"Boots", EquipmentCode::Boots},
    {"Belt", EquipmentCode::Belt},
    {"FirstaidSet", EquipmentCode::FirstaidSet},
    {"Map", EquipmentCode::Map},
    {"Cannon", EquipmentCode::Cannon},
    {"Stick", EquipmentCode::Stick},
    {"Bag", EquipmentCode::Bag},
    {"Drag", EquipmentCode::Drag},
    {"Chainmail", EquipmentCode::Chainmail},
    {"Cushion", EquipmentCode::Cushion},
    {"Calculator", EquipmentCode::Calculator},
    {"Flute", EquipmentCode::Flute},
    {"Raincoat", EquipmentCode::Raincoat},
    {"Barricade", EquipmentCode::Barricade},
    {"Splay", EquipmentCode::Splay},
    {"Dropper", EquipmentCode::Dropper},
    {"Dice", EquipmentCode::Dice},
    {"NonPoison", EquipmentCode::NonPoison},
    {"PowerJwel_STR", EquipmentCode::PowerJwel_STR},
    {"FULL", EquipmentCode::FULL},
};

}  // namespace

// Turns the array into a read-only view without copying. The view takes its length from the array,
// so an added row reaches callers with no count to update; here it spans 10 entries.
template <>
std::span<const CodeName<SceneName>> CodeNames<SceneName>() {
    return SCENENAME_NAMES;
}
// The enum's name is written out by hand, so renaming the enum leaves this string as it was. The
// literal lives for the whole run, so the returned view does not dangle.
template <>
std::string_view CodeSetName<SceneName>() {
    return "SceneName";
}
// An explicit specialisation: a call with this enum binds to this body, and it has to be declared
// before its first use in any other source.
template <>
std::span<const CodeName<TransitionMode>> CodeNames<TransitionMode>() {
    return TRANSITIONMODE_NAMES;
}
template <>
std::string_view CodeSetName<TransitionMode>() {
    return "TransitionMode";
}
// Walking the view visits None first, then Ready, Town, Dungeon and Battle, in table order.
template <>
std::span<const CodeName<TeamStatusCode>> CodeNames<TeamStatusCode>() {
    return TEAMSTATUSCODE_NAMES;
}
template <>
std::string_view CodeSetName<TeamStatusCode>() {
    return "TeamStatusCode";
}
template <>
std::span<const CodeName<BattleCategory>> CodeNames<BattleCategory>() {
    return BATTLECATEGORY_NAMES;
}
// Names the set where a text alone is ambiguous, as Normal is between this set and TransitionMode.
template <>
std::string_view CodeSetName<BattleCategory>() {
    return "BattleCategory";
}
// Twelve entries, with Title at index 0 and Ending at index 11.
template <>
std::span<const CodeName<BGMCode>> CodeNames<BGMCode>() {
    return BGMCODE_NAMES;
}
template <>
std::string_view CodeSetName<BGMCode>() {
    return "BGMCode";
}
template <>
std::span<const CodeName<SECode>> CodeNames<SECode>() {
    return SECODE_NAMES;
}
template <>
std::string_view CodeSetName<SECode>() {
    return "SECode";
}
template <>
std::span<const CodeName<PrefabCode>> CodeNames<PrefabCode>() {
    return PREFABCODE_NAMES;
}
template <>
std::string_view CodeSetName<PrefabCode>() {
    return "PrefabCode";
}
template <>
std::span<const CodeName<Sort>> CodeNames<Sort>() {
    return SORT_NAMES;
}
template <>
std::string_view CodeSetName<Sort>() {
    return "Sort";
}
template <>
std::span<const CodeName<SkillInfoMode>> CodeNames<SkillInfoMode>() {
    return SKILLINFOMODE_NAMES;
}
template <>
std::string_view CodeSetName<SkillInfoMode>() {
    return "SkillInfoMode";
}
// A loop over this view runs twice, for Hero and then for Enemy.
template <>
std::span<const CodeName<UnitCategory>> CodeNames<UnitCategory>() {
    return UNITCATEGORY_NAMES;
}
template <>
std::string_view CodeSetName<UnitCategory>() {
    return "UnitCategory";
}
// Sixteen entries: None is at index 0 and Other at index 15.
template <>
std::span<const CodeName<JobCode>> CodeNames<JobCode>() {
    return JOBCODE_NAMES;
}
template <>
std::string_view CodeSetName<JobCode>() {
    return "JobCode";
}
// Eleven entries, of which ten name a spec: None sits at index 0, so a loop over the specs has to
// skip it.
template <>
std::span<const CodeName<SpecCode>> CodeNames<SpecCode>() {
    return SPECCODE_NAMES;
}
template <>
std::string_view CodeSetName<SpecCode>() {
    return "SpecCode";
}
template <>
std::span<const CodeName<StanceCode>> CodeNames<StanceCode>() {
    return STANCECODE_NAMES;
}
template <>
std::string_view CodeSetName<StanceCode>() {
    return "StanceCode";
}
// A span is only a pointer and a length, so returning it by value costs little and calls may be
// repeated freely.
template <>
std::span<const CodeName<PointCode>> CodeNames<PointCode>() {
    return POINTCODE_NAMES;
}
template <>
std::string_view CodeSetName<PointCode>() {
    return "PointCode";
}
template <>
std::span<const CodeName<CategoryCode>> CodeNames<CategoryCode>() {
    return CATEGORYCODE_NAMES;
}
template <>
std::string_view CodeSetName<CategoryCode>() {
    return "CategoryCode";
}
template <>
std::span<const CodeName<UseCode>> CodeNames<UseCode>() {
    return USECODE_NAMES;
}
template <>
std::string_view CodeSetName<UseCode>() {
    return "UseCode";
}
template <>
std::span<const CodeName<BootCode>> CodeNames<BootCode>() {
    return BOOTCODE_NAMES;
}
template <>
std::string_view CodeSetName<BootCode>() {
    return "BootCode";
}
// A search from the front finds Damage at index 1 but LevelUp only at index 24; a text that is
// absent takes all 25 comparisons.
template <>
std::span<const CodeName<SkillCode>> CodeNames<SkillCode>() {
    return SKILLCODE_NAMES;
}
template <>
std::string_view CodeSetName<SkillCode>() {
    return "SkillCode";
}
template <>
std::span<const CodeName<PowerCode>> CodeNames<PowerCode>() {
    return POWERCODE_NAMES;
}
template <>
std::string_view CodeSetName<PowerCode>() {
    return "PowerCode";
}
// The elements are const, so a caller cannot rename or reorder a target for other users of the
// table.
template <>
std::span<const CodeName<TargetCode>> CodeNames<TargetCode>() {
    return TARGETCODE_NAMES;
}
template <>
std::string_view CodeSetName<TargetCode>() {
    return "TargetCode";
}
template <>
std::span<const CodeName<SkillOption>> CodeNames<SkillOption>() {
    return SKILLOPTION_NAMES;
}
template <>
std::string_view CodeSetName<SkillOption>() {
    return "SkillOption";
}
template <>
std::span<const CodeName<AttributeCode>> CodeNames<AttributeCode>() {
    return ATTRIBUTECODE_NAMES;
}
template <>
std::string_view CodeSetName<AttributeCode>() {
    return "AttributeCode";
}
template <>
std::span<const CodeName<LevelCode>> CodeNames<LevelCode>() {
    return LEVELCODE_NAMES;
}
template <>
std::string_view CodeSetName<LevelCode>() {
    return "LevelCode";
}
// 27 entries, None at index 0 and Consumption at index 26.
template <>
std::span<const CodeName<SkillActionCode>> CodeNames<SkillActionCode>() {
    return SKILLACTIONCODE_NAMES;
}
template <>
std::string_view CodeSetName<SkillActionCode>() {
    return "SkillActionCode";
}
template <>
std::span<const CodeName<SkillResultCode>> CodeNames<SkillResultCode>() {
    return SKILLRESULTCODE_NAMES;
}
template <>
std::string_view CodeSetName<SkillResultCode>() {
    return "SkillResultCode";
}
template <>
std::span<const CodeName<ConditionCategory>> CodeNames<ConditionCategory>() {
    return CONDITIONCATEGORY_NAMES;
}
template <>
std::string_view CodeSetName<ConditionCategory>() {
    return "ConditionCategory";
}
// Take care with the template argument: DicreaseAmountCode is a separate set with a similar name
// and its own None.
template <>
std::span<const CodeName<DicreaseCode>> CodeNames<DicreaseCode>() {
    return DICREASECODE_NAMES;
}
template <>
std::string_view CodeSetName<DicreaseCode>() {
    return "DicreaseCode";
}
template <>
std::span<const CodeName<DicreaseAmountCode>> CodeNames<DicreaseAmountCode>() {
    return DICREASEAMOUNTCODE_NAMES;
}
template <>
std::string_view CodeSetName<DicreaseAmountCode>() {
    return "DicreaseAmountCode";
}
// The largest of the sets, with 44 entries: None at index 0, Charge at index 43.
template <>
std::span<const CodeName<ConditionCode>> CodeNames<ConditionCode>() {
    return CONDITIONCODE_NAMES;
}
template <>
std::string_view CodeSetName<ConditionCode>() {
    return "ConditionCode";
}
// Ten entries, nine of them dungeons; a check that each dungeon has a row must leave None out.
template <>
std::span<const CodeName<DungeonCode>> CodeNames<DungeonCode>() {
    return DUNGEONCODE_NAMES;
}
template <>
std::string_view CodeSetName<DungeonCode>() {
    return "DungeonCode";
}
template <>
std::span<const CodeName<IntervalCode>> CodeNames<IntervalCode>() {
    return INTERVALCODE_NAMES;
}
template <>
std::string_view CodeSetName<IntervalCode>() {
    return "IntervalCode";
}
template <>
std::span<const CodeName<NpcCode>> CodeNames<NpcCode>() {
    return NPCCODE_NAMES;
}
template <>
std::string_view CodeSetName<NpcCode>() {
    return "NpcCode";
}
// Thirteen entries, None included, so a random pick over the whole view could land on None.
template <>
std::span<const CodeName<ResultCode>> CodeNames<ResultCode>() {
    return RESULTCODE_NAMES;
}
template <>
std::string_view CodeSetName<ResultCode>() {
    return "ResultCode";
}
// 27 entries with no None to skip, from Sack to FULL. EquipmentData::GetEquipmentParams can be
// given such a text directly, since it compares IDs as string views.
template <>
std::span<const CodeName<EquipmentCode>> CodeNames<EquipmentCode>() {
    return EQUIPMENTCODE_NAMES;
}
// Must name the same enum as the specialisation above, or the set's name would describe another
// set's entries.
template <>
std::string_view CodeSetName<EquipmentCode>() {
    return "EquipmentCode";
}

}  // namespace game
