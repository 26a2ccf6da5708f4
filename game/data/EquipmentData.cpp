/*
 * Searches the two equipment lists as one, EquipmentList first.
 */
#include "game/data/EquipmentData.h"

namespace game {

// The pointers refer to rows inside this object, so they dangle once either list reallocates or
// the object goes.
std::vector<const EquipmentParams*> EquipmentData::GetAllList() const {
    std::vector<const EquipmentParams*> out;
    for (const auto* list : {&EquipmentList, &OtherEquipmentList})
        for (const auto& row : *list) out.push_back(&row);
    return out;
}

const EquipmentParams* EquipmentData::GetEquipmentParams(std::string_view id) const {
    for (const auto* list : {&EquipmentList, &OtherEquipmentList})
        for (const auto& row : *list)
            if (row.ID == id) return &row;
    return nullptr;
}

}  // namespace game
