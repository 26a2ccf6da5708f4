/*
 * Finds dungeon rows by code; returned pointers dangle once DungeonList reallocates.
 */
#include "game/data/DungeonData.h"

namespace game {

const DungeonParams* DungeonData::GetDungeonParams(DungeonCode code) const {
    for (const auto& row : DungeonList)
        if (row.Code == code) return &row;
    return nullptr;
}

}  // namespace game
