#pragma once
#include <memory>
#include <string>

#include "game/data/GameCodes.h"

namespace game {

class EquipmentParams;

/// One owned equipment: its row ID and level.
class EquipmentStatus {
  public:
    EquipmentStatus() = default;
    EquipmentStatus(std::string code, int level) : EquipmentCode(std::move(code)), Level(level) {}

    /// Cached row, looked up by code on first use.
    const game::EquipmentParams* EquipmentParams() const;

    template <class V>
    void Fields(V& v) {
        v("EquipmentCode", EquipmentCode);
        v("Level", Level);
    }

    std::string EquipmentCode;
    int Level = 1;

  private:
    mutable const game::EquipmentParams* _equipmentParams = nullptr;
};

using EquipmentStatusPtr = std::shared_ptr<EquipmentStatus>;

}  // namespace game
