#pragma once
#include <vector>

#include "game/records/EquipmentStatus.h"

namespace game {

/// A unit's equipment and the three passive queries it answers.
class EquipmentRecord {
  public:
    EquipmentRecord() = default;
    /// An empty record for a hero or monster.
    explicit EquipmentRecord(UnitCategory unitCategory) : _unitCategory(unitCategory) {}

    /// Slots reported to the interface.
    int GetEquipableNum() const { return MaxEquipmentNum; }
    /// Adds equipment, replacing an owned entry of the same code.
    void AddEquipment(EquipmentStatusPtr status);
    /// Replaces the entry at `no`.
    void SetEquipment(EquipmentStatusPtr status, int no);
    /// Owned entries, plus the developer's extra entries for the hero.
    std::vector<EquipmentStatusPtr> GetEquipmentList() const;
    /// True when equipment of that code is held.
    bool IsEquipment(EquipmentCode code) const;
    /// The rate of the first held equipment of that code, 0 when none.
    int GetEquipmentRate(EquipmentCode code) const;
    /// Summed percent of the equipment raising `specCode`, as a fraction.
    float GetEquipmentSpecRate(SpecCode specCode) const;
    /// Entries whose triggered skill fires now for `actionCode`.
    std::vector<EquipmentStatusPtr> GetEquipmentSkill(SkillActionCode actionCode) const;

    template <class V>
    void Fields(V& v) {
        v("_unitCategory", _unitCategory);
        v("MaxEquipmentNum", MaxEquipmentNum);
        v("_equipmentList", _equipmentList);
    }

    int MaxEquipmentNum = 3;
    /// The stored entries in order of gaining.
    const std::vector<EquipmentStatusPtr>& GetStoredList() const { return _equipmentList; }

  private:
    UnitCategory _unitCategory = UnitCategory::Hero;
    std::vector<EquipmentStatusPtr> _equipmentList;
};

}  // namespace game
