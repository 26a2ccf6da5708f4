#pragma once
#include <string>
#include <vector>

#include "game/records/ConditionStatus.h"

namespace game {

/// The conditions a unit holds, at most one status per ID, in insertion order.
class ConditionRecord {
  public:
    /// Adds `power` to the status of that ID, or appends a new status.
    void SetCondition(const std::string& condition, int power);
    /// Statuses whose row fires a skill on `boot`, in list order.
    std::vector<ConditionStatusPtr> GetConditionSkill(SkillActionCode boot) const;
    /// Number of statuses of a category.
    int GetCountCondition(ConditionCategory category) const;
    /// True when some status is of that category.
    bool IsConditionCategory(ConditionCategory category) const;
    /// Summed power of effect `code`; for real it also shows effects and wears Boot conditions down.
    int BootCondition(UnitRecord* unitRecord, ConditionCode code, bool isReal);
    /// One wear-off step on one status.
    static void Decease(ConditionStatus& status);
    /// Wear-off on an event, then removal of every spent status.
    void DecreaseCondition(DicreaseCode dicreaseCode, const std::string& conditionID);
    /// Removes every status of a category.
    void RemoveConditionCategory(ConditionCategory category);
    /// Keeps only the conditions that last through the dungeon.
    void ResetDungeonCondition();

    template <class V>
    void Fields(V& v) {
        v("ConditionStatuses", ConditionStatuses);
    }

    std::vector<ConditionStatusPtr> ConditionStatuses;
};

}  // namespace game
