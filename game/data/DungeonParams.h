#pragma once
#include <string>
#include <vector>

#include "game/data/DungeonParts.h"
#include "game/data/GameCodes.h"

namespace game {

/// One dungeon: its key, successor, names, music, level, floor count and scenery.
class DungeonParams {
  public:
    DungeonCode Code = DungeonCode::None;
    DungeonCode NextCode = DungeonCode::None;
    std::vector<std::string> Names;
    /// Asset ID of the dungeon's icon.
    std::string Icon;
    game::BGMCode BGMCode = game::BGMCode::Dungeon1;
    int _dungeonLevel = 0;
    int _increaseEnemyLevel = 1;
    int FloorNum = 0;
    DungeonParts Parts;

    /// The dungeon's level (reward level, NPC choice, stars, start enemy level).
    int DungeonLevel() const { return _dungeonLevel; }
    /// Enemy levels gained per floor of progress.
    int IncreaseEnemyLevel() const { return _increaseEnemyLevel; }
    /// The name in the current language.
    const std::string& GetName() const;
    /// The icon's asset ID.
    const std::string& GetIcon() const { return Icon; }
    /// The level of the first enemies at the save's selected difficulty.
    int StartEnemyLevel() const;
    /// The level of the first enemies at the given difficulty: level x (difficulty + 10) - 9.
    int StartEnemyLevel(int difficulty) const;
};

}  // namespace game
