#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One travelling NPC: the service it offers, its texts and the lowest dungeon level it appears at.
class NpcParams {
  public:
    NpcCode code = NpcCode::None;
    std::vector<std::string> captions;
    std::vector<std::string> infos;
    /// Asset ID of the NPC's picture.
    std::string sprite;
    int _dungeonLevel = 0;

    /// The service.
    NpcCode Code() const { return code; }
    /// The title in the current language.
    const std::string& Caption() const;
    /// The text in the current language.
    const std::string& Info() const;
    /// The picture's asset ID.
    const std::string& Sprite() const { return sprite; }
    /// The lowest dungeon level at which the NPC can appear.
    int DungeonLevel() const { return _dungeonLevel; }
};

}  // namespace game
