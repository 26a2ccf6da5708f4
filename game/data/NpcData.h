#pragma once
#include <vector>

#include "game/data/NpcParams.h"

namespace game {

/// The NPC table.
class NpcData {
  public:
    std::vector<NpcParams> NpcList;

    /// First NPC offering this service, or null.
    const NpcParams* GetParams(NpcCode code) const;
    /// The service of an NPC drawn among those allowed at the dungeon level; None when there is none.
    NpcCode GetRandomNPC(int dungeonLevel) const;
};

}  // namespace game
