#pragma once
#include "game/data/GameCodes.h"

namespace game {

/// The best clear of one dungeon: the lowest entry level of a clearing run.
class ClearStatus {
  public:
    ClearStatus() = default;
    ClearStatus(DungeonCode code, int level) : Code(code), Level(level) {}

    template <class V>
    void Fields(V& v) {
        v("Code", Code);
        v("Level", Level);
    }

    DungeonCode Code = DungeonCode::None;
    int Level = 0;
};

}  // namespace game
