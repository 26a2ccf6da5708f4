/*
 * Resolves a dungeon's name by language and its enemy level by difficulty through MasterDataHooks.
 */
#include "game/data/DungeonParams.h"

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& DungeonParams::GetName() const {
    return TextAt(Names, MasterDataHooks::LocalizeNo());
}

int DungeonParams::StartEnemyLevel() const {
    return StartEnemyLevel(MasterDataHooks::SelectDifficulty());
}

int DungeonParams::StartEnemyLevel(int difficulty) const {
    // Level 3 at difficulty 2 gives 3 * 12 - 9 = 27.
    return _dungeonLevel * (difficulty + 10) - 9;
}

}  // namespace game
