#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One monster kind: its names, picture, strength rates, command cycle and innate conditions.
class MonsterParams {
  public:
    std::string UnitCode;
    bool IsBoss = false;
    std::vector<std::string> MonsterNames;
    /// Asset ID of the battle picture.
    std::string MonsterSprite;
    game::JobCode JobCode = game::JobCode::Monster;
    int Count = 0;
    int AttackRate = 100;
    int VitalRate = 100;
    /// The command cycle: skill IDs used in turn; "Random" stands for a random monster skill.
    std::vector<std::string> Skills;
    bool IsRandomSkillOrder = true;
    /// Condition IDs given to the unit at creation.
    std::vector<std::string> personas;
    /// Unit code of the monster that replaces this one when it falls; empty for none.
    std::string _metamorphose;

    /// The command-cycle entry that stands for a random monster skill.
    static constexpr const char* RANDOM_SKILL = "Random";

    /// The innate condition IDs.
    const std::vector<std::string>& Personas() const { return personas; }
    /// The unit code that replaces this monster when it falls.
    const std::string& Metamorphose() const { return _metamorphose; }
    /// The name in the current language.
    const std::string& GetName() const;
};

/// One possible encounter of a roster: the first floor it may appear on and its monsters in order.
class MonsterGroup {
  public:
    int floor = 0;
    std::vector<std::string> MonsterIDs;
};

/// One dungeon's monster roster.
class MonsterHavitat {
  public:
    DungeonCode Code = DungeonCode::None;
    std::vector<MonsterGroup> Groups;
};

}  // namespace game
