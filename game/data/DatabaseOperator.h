#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/ConditionData.h"
#include "game/data/DungeonData.h"
#include "game/data/EquipmentData.h"
#include "game/data/JobData.h"
#include "game/data/LocalizeData.h"
#include "game/data/MonsterData.h"
#include "game/data/NpcData.h"
#include "game/data/PrefabData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/SpriteData.h"

namespace game {

/// The catalogue of every designer table, loaded once at start and read-only afterwards.
class DatabaseOperator {
  public:
    game::LocalizeData LocalizeData;
    game::JobData JobData;
    game::DungeonData DungeonData;
    game::SkillData SkillData;
    game::MonsterData MonsterData;
    game::PrefabData PrefabData;
    game::ConditionData ConditionData;
    game::EquipmentData EquipmentData;
    game::SpriteData SpriteData;
    game::QuestData QuestData;
    game::NpcData NpcData;

    /// Loads and checks every table of an assets folder (its data/ and text/ sub-folders).
    /// Returns null and fills `problems` with one message per fault (file, row, field) when anything
    /// is wrong, so the game never starts half-loaded.
    static std::unique_ptr<DatabaseOperator> LoadFrom(const std::string& assetsDir,
                                                      std::vector<std::string>& problems);

    /// The catalogue the game is running with (set by its owner), or null.
    static const DatabaseOperator* Current();
    /// Makes a catalogue the current one (null clears it); the caller keeps it alive.
    static void SetCurrent(const DatabaseOperator* database);
};

}  // namespace game
