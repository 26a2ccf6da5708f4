/*
 * Keeps a unit's conditions as a list merged by ID and answers questions about them through each
 * status's catalogue row, so a status whose row cannot be found counts for nothing in the queries.
 * Power is both the strength and what wears down: BootCondition and DecreaseCondition lower it
 * through Decease, but DecreaseCondition is the step that removes statuses for being spent. After
 * a real BootCondition a status can therefore stay listed at zero power until a later removal.
 */
#include "game/records/ConditionRecord.h"

#include <algorithm>
#include <cmath>

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/ConditionData.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/RecordHooks.h"
#include "game/records/UnitRecord.h"

namespace game {

void ConditionRecord::SetCondition(const std::string& condition, int power) {
    for (auto& status : ConditionStatuses)
        if (status->ID == condition) {
            // Merging keeps one status per ID and its place in the list: power 2 on a held 3 makes
            // 5.
            status->Power += power;
            return;
        }
    ConditionStatuses.push_back(std::make_shared<ConditionStatus>(condition, power));
}

std::vector<ConditionStatusPtr> ConditionRecord::GetConditionSkill(SkillActionCode boot) const {
    std::vector<ConditionStatusPtr> result;
    for (const auto& status : ConditionStatuses) {
        auto* row = status->ConditionParams();
        // The result shares the statuses with the list, so a caller that changes Power changes the
        // held condition.
        if (row && row->BootCode() == boot && !row->Skill().empty()) result.push_back(status);
    }
    return result;
}

int ConditionRecord::GetCountCondition(ConditionCategory category) const {
    int count = 0;
    for (const auto& status : ConditionStatuses) {
        auto* row = status->ConditionParams();
        if (row && row->Category == category) ++count;
    }
    return count;
}

bool ConditionRecord::IsConditionCategory(ConditionCategory category) const {
    return GetCountCondition(category) > 0;
}

int ConditionRecord::BootCondition(UnitRecord* unitRecord, ConditionCode code, bool isReal) {
    int total = 0;
    // Walk by index and hold each status while its effect shows, so a hook that changes the list
    // cannot invalidate the walk.
    for (size_t index = 0; index < ConditionStatuses.size(); ++index) {
        ConditionStatusPtr status = ConditionStatuses[index];
        auto* row = status->ConditionParams();
        if (!row) continue;
        bool acted = false;
        for (ConditionCode listed : row->ConditionCodes()) {
            if (listed != code) continue;
            // Summed before any wear: a status at 3 that halves on boot still gives 3 to this call
            // and 1 to the next.
            total += status->Power;
            if (isReal) {
                // The catalogue maps the code to a template; a code without a registered one shows
                // nothing.
                auto& show = RecordHooks::Get().ShowEffect;
                const DatabaseOperator* data = RunContext::Data();
                const PrefabParams* entry =
                    data ? data->PrefabData.GetEffectEntry(NameOf(code)) : nullptr;
                if (show && unitRecord && entry && entry->Prefab())
                    show(entry->_prefab, unitRecord->GetEffectPosition());
                acted = true;
            }
        }
        // Outside the code loop, so a row that lists the code twice adds its power twice but wears
        // off once.
        if (acted && row->Dicrease == DicreaseCode::Boot) Decease(*status);
    }
    return total;
}

void ConditionRecord::Decease(ConditionStatus& status) {
    auto* row = status.ConditionParams();
    if (!row) return;
    switch (row->DicreaseAmount) {
        case DicreaseAmountCode::All:
            status.Power = 0;
            break;
        case DicreaseAmountCode::Half:
            // Rounds down, so 5 becomes 2 and 1 becomes 0, which lets halving end a condition.
            status.Power = static_cast<int>(std::floor(static_cast<float>(status.Power) * 0.5f));
            break;
        case DicreaseAmountCode::Minus:
            status.Power -= 1;
            break;
        case DicreaseAmountCode::None:
            break;
    }
}

void ConditionRecord::DecreaseCondition(DicreaseCode dicreaseCode, const std::string& conditionID) {
    for (auto& status : ConditionStatuses) {
        // An empty conditionID lets the event reach every status.
        if (!conditionID.empty() && conditionID != status->ID) continue;
        auto* row = status->ConditionParams();
        if (row && row->Dicrease == dicreaseCode) Decease(*status);
    }
    // Runs over the whole list, so it also drops statuses that BootCondition wore down to zero or
    // that the ID filter skipped.
    std::erase_if(ConditionStatuses, [](const ConditionStatusPtr& status) { return status->Power <= 0; });
}

void ConditionRecord::RemoveConditionCategory(ConditionCategory category) {
    std::erase_if(ConditionStatuses, [category](const ConditionStatusPtr& status) {
        auto* row = status->ConditionParams();
        // A status without a row has no category and stays; ResetDungeonCondition drops such a
        // status instead.
        return row && row->Category == category;
    });
}

void ConditionRecord::ResetDungeonCondition() {
    std::erase_if(ConditionStatuses, [](const ConditionStatusPtr& status) {
        auto* row = status->ConditionParams();
        return !row || !row->IsDungeon();
    });
}

}  // namespace game
