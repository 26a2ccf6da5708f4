#pragma once
#include <vector>

#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"

namespace game {

/// The three orders of the skill list, applied to a copy so the deck's own lists never move.
class SkillListSorter {
  public:
    /// A stably sorted copy: by acquisition; by category, ID and level; or by material, arrow and
    /// skill points, then ID and level.
    static std::vector<SkillRecordPtr> Sorted(const std::vector<SkillRecordPtr>& records, Sort order);
};

}  // namespace game
