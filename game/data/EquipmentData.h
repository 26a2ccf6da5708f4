#pragma once
#include <string_view>
#include <vector>

#include "game/data/EquipmentParams.h"

namespace game {

/// The equipment table: the equipment offered as rewards, then equipment given by other means.
class EquipmentData {
  public:
    std::vector<EquipmentParams> EquipmentList;
    std::vector<EquipmentParams> OtherEquipmentList;

    /// Every equipment: EquipmentList then OtherEquipmentList.
    std::vector<const EquipmentParams*> GetAllList() const;
    /// First equipment of GetAllList with this ID, or null.
    const EquipmentParams* GetEquipmentParams(std::string_view id) const;
};

}  // namespace game
