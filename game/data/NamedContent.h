#pragma once
#include <string_view>

namespace game {

/// Rows and catalogue entries the code reaches by name. The code uses these constants where it names
/// them, and the content check requires every entry of the lists below, so renaming a row in the
/// tables without renaming it here is caught before the game ever asks for the old name.
namespace NamedContent {

// Skills: the starting bag item, the inn and the cheer, what quest outcomes do to the hero.
inline constexpr std::string_view StartingItemSkill = "RecoveryPortion";
inline constexpr std::string_view InnSkill = "Inn";
inline constexpr std::string_view CheerSkill = "Cheer";
inline constexpr std::string_view QuestRecoverySkill = "QuestRecovery";
inline constexpr std::string_view QuestCureSkill = "QuestCure";
inline constexpr std::string_view QuestTrapDamageSkill = "QuestTrapDamage";

// Conditions with rules of their own in the code.
inline constexpr std::string_view ChargeCondition = "Charge";
inline constexpr std::string_view PoisonCondition = "Poison";
inline constexpr std::string_view CriticalCondition = "Critical";
inline constexpr std::string_view TimerBombCondition = "TimerBomb";
inline constexpr std::string_view WingCondition = "Wing";

// The last battle: the dragon that rises when the first form falls, and the form whose metamorphosis
// brings the two saurians back beside it.
inline constexpr std::string_view LastBossRisenUnit = "TamagoDragon1";
inline constexpr std::string_view LastBossSecondFormUnit = "TamagoDragon2";
inline constexpr std::string_view LastBossLeftGuardUnit = "TamagoSaurus2";
inline constexpr std::string_view LastBossRightGuardUnit = "TamagoSaurus3";

// Effect catalogue entries asked for by ID rather than through a skill row.
inline constexpr std::string_view PerfectGuardEffect = "PerfectGuard";

// The first dungeon of a run and the one the chain of dungeons must lead to.
inline constexpr std::string_view FirstDungeon = "Plain";
inline constexpr std::string_view LastDungeon = "Tower";

inline constexpr std::string_view Skills[] = {StartingItemSkill,  InnSkill,       CheerSkill,
                                              QuestRecoverySkill, QuestCureSkill, QuestTrapDamageSkill};
inline constexpr std::string_view Conditions[] = {ChargeCondition, PoisonCondition, CriticalCondition,
                                                  TimerBombCondition, WingCondition};
inline constexpr std::string_view Units[] = {LastBossRisenUnit, LastBossSecondFormUnit, LastBossLeftGuardUnit,
                                             LastBossRightGuardUnit};
// The panels and card effects are asked for through their catalogue codes, so they are listed here
// by those codes' names.
inline constexpr std::string_view EffectEntries[] = {"ConsumptionEffect", "ExtinctionEffect", "CanvasNPC",
                                                     "CanvasFood", PerfectGuardEffect};
inline constexpr std::string_view Dungeons[] = {FirstDungeon, LastDungeon};

}  // namespace NamedContent

}  // namespace game
