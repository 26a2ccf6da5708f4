/*
 * Stores a unit's equipment in order of gaining and answers the passive queries the rest of the
 * run asks of it. AddEquipment and SetEquipment change the stored list alone, while the queries
 * read through GetEquipmentList, so a hero's developer extras count as held. Values and triggers
 * come from each entry's cached table row, and an entry without a row adds nothing to a rate or a
 * skill result.
 */
#include "game/records/EquipmentRecord.h"

#include <algorithm>

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentData.h"
#include "game/records/TeamRecord.h"

namespace game {

// Regaining a code drops the old entry and appends the new one, so it moves to the end and takes
// the new level. A null is ignored.
void EquipmentRecord::AddEquipment(EquipmentStatusPtr status) {
    if (!status) return;
    std::erase_if(_equipmentList, [&](const EquipmentStatusPtr& owned) {
        return owned->EquipmentCode == status->EquipmentCode;
    });
    _equipmentList.push_back(std::move(status));
}

// Replaces and never appends: with two entries stored, `no` 2 is ignored.
void EquipmentRecord::SetEquipment(EquipmentStatusPtr status, int no) {
    if (no < 0 || no >= static_cast<int>(_equipmentList.size())) return;
    _equipmentList[no] = std::move(status);
}

std::vector<EquipmentStatusPtr> EquipmentRecord::GetEquipmentList() const {
    // Works on a copy of the list, so the extras appended below never reach the stored entries
    // that Fields visits.
    std::vector<EquipmentStatusPtr> list = _equipmentList;
    if (_unitCategory != UnitCategory::Hero) return list;
    auto extra = RunContext::Debug().Equipment();
    if (!extra) return list;
    bool full = std::find(extra->begin(), extra->end(), EquipmentCode::FULL) != extra->end();
    // FULL stands for the whole table: one level 1 entry per row, instead of the codes listed
    // beside it.
    if (full) {
        if (auto* data = RunContext::Data())
            for (const auto* row : data->EquipmentData.GetAllList())
                list.push_back(std::make_shared<EquipmentStatus>(row->ID, 1));
    } else {
        for (EquipmentCode code : *extra)
            list.push_back(std::make_shared<EquipmentStatus>(ToString(code), 1));
    }
    return list;
}

bool EquipmentRecord::IsEquipment(EquipmentCode code) const {
    const std::string name = ToString(code);
    for (const auto& entry : GetEquipmentList())
        if (entry->EquipmentCode == name) return true;
    return false;
}

// The first match decides, and stored entries come before the extras. The entry's level plays no
// part in the result.
int EquipmentRecord::GetEquipmentRate(EquipmentCode code) const {
    const std::string name = ToString(code);
    for (const auto& entry : GetEquipmentList())
        if (entry->EquipmentCode == name) {
            auto* row = entry->EquipmentParams();
            return row ? row->Value() : 0;
        }
    return 0;
}

float EquipmentRecord::GetEquipmentSpecRate(SpecCode specCode) const {
    int sum = 0;
    for (const auto& entry : GetEquipmentList()) {
        auto* row = entry->EquipmentParams();
        if (row && row->SpecCode() == specCode) sum += row->Value();
    }
    // Whole percents are summed before scaling, so values 5 and 10 give 0.15.
    return static_cast<float>(sum) * 0.01f;
}

std::vector<EquipmentStatusPtr> EquipmentRecord::GetEquipmentSkill(SkillActionCode actionCode) const {
    std::vector<EquipmentStatusPtr> result;
    for (const auto& entry : GetEquipmentList()) {
        auto* row = entry->EquipmentParams();
        if (!row) continue;
        if (row->IntervalCode() != IntervalCode::None) {
            int n = 0;
            auto* team = RunContext::TeamRecord();
            if (row->IntervalCode() == IntervalCode::Turn) {
                n = team ? team->SumBattleTurn : 0;
            } else if (row->IntervalCode() == IntervalCode::AttackPhysical) {
                auto* hero = RunContext::HeroRecord();
                n = hero ? hero->AttackPhysicaNum : 0;
            }
            // Nothing counts used skills, so the UseSkill interval stays at 0 and never fires.
            int every = row->IntervalNum();
            // Fires on multiples of the interval: with `every` 3, at counts 3, 6 and 9. Count 0 is
            // excluded because 0 % 3 would also match, and the zero test must precede the modulo
            // to avoid dividing by zero.
            if (n <= 0 || every == 0 || n % every != 0) continue;
        }
        if (row->ActionCode() == actionCode) result.push_back(entry);
    }
    return result;
}

}  // namespace game
