#pragma once
#include <cmath>

#include "game/data/GameCodes.h"
#include "game/records/ConditionRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

/// The small formulas the skill engine and its effects share.
class SkillMath {
  public:
    /// A rate times a value, taken in single precision and rounded up, as every game formula does.
    static int CeilProduct(float rate, int value) {
        return static_cast<int>(std::ceil(rate * static_cast<float>(value)));
    }

    /// The unit's total of one condition code; asked for real it plays the effect and may wear.
    static int Boot(UnitRecord& unit, ConditionCode code, bool isReal) {
        return unit.ConditionRecord().BootCondition(&unit, code, isReal);
    }

    /// Asked for real a condition plays its effect and may wear, so the raising code is asked before the
    /// lowering one; the operands of a plain subtraction would be asked in no fixed order.
    static int BootDifference(UnitRecord& unit, ConditionCode up, ConditionCode down, bool isReal) {
        const int raised = Boot(unit, up, isReal);
        return raised - Boot(unit, down, isReal);
    }
};

}  // namespace game
