#pragma once
#include <memory>
#include <string>

#include "game/data/GameCodes.h"

namespace game {

class ConditionParams;
class UnitRecord;

/// One held condition: a condition row by ID and its strength.
class ConditionStatus {
  public:
    ConditionStatus() = default;
    ConditionStatus(std::string id, int power) : ID(std::move(id)), Power(power) {}

    /// Cached row, looked up by ID on first use.
    const game::ConditionParams* ConditionParams() const;
    /// The condition's description; `unitRecord` may be null.
    std::string GetInfo(UnitRecord* unitRecord) const;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Power", Power);
    }

    std::string ID;
    int Power = 0;

  private:
    mutable const game::ConditionParams* conditionParams = nullptr;
};

using ConditionStatusPtr = std::shared_ptr<ConditionStatus>;

}  // namespace game
