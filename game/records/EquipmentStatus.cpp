/*
 * Resolves an equipment code to its table row and keeps the pointer; a lookup that finds nothing
 * stays null and is repeated next call.
 */
#include "game/records/EquipmentStatus.h"

#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentData.h"

namespace game {

const game::EquipmentParams* EquipmentStatus::EquipmentParams() const {
    if (!_equipmentParams) {
        if (auto* data = RunContext::Data())
            _equipmentParams = data->EquipmentData.GetEquipmentParams(EquipmentCode);
    }
    return _equipmentParams;
}

}  // namespace game
