/*
 * Both list switches return a copy of the stored list, or nullopt when IsDebug is off or the list
 * is empty.
 */
#include "game/records/DebugOperator.h"

namespace game {

std::optional<std::vector<std::string>> DebugOperator::Skill() const {
    if (!IsDebug || skill.empty()) return std::nullopt;
    return skill;
}

std::optional<std::vector<EquipmentCode>> DebugOperator::Equipment() const {
    if (!IsDebug || equipment.empty()) return std::nullopt;
    return equipment;
}

}  // namespace game
