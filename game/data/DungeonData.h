#pragma once
#include <vector>

#include "game/data/DungeonParams.h"

namespace game {

/// The dungeon table.
class DungeonData {
  public:
    std::vector<DungeonParams> DungeonList;

    /// First dungeon with this code, or null.
    const DungeonParams* GetDungeonParams(DungeonCode code) const;
};

}  // namespace game
