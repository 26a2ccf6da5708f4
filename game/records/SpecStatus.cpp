/*
 * Prices the next point in floating point to keep the half: Spec 4 costs 2, Spec 5 costs 3.
 */
#include "game/records/SpecStatus.h"

#include <cmath>

namespace game {

int SpecStatus::Cost() const {
    return static_cast<int>(std::ceil(static_cast<float>(Spec) * 0.5f));
}

}  // namespace game
