#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MonsterParams.h"

namespace game {

/// The monster table: monster kinds and the rosters of normal and boss encounters per dungeon.
class MonsterData {
  public:
    std::vector<MonsterParams> MonsterList;
    std::vector<MonsterParams> BossList;
    std::vector<MonsterParams> OtherList;
    std::vector<MonsterHavitat> HavitatList;
    std::vector<MonsterHavitat> BossHavitatList;

    /// Every monster kind: normal, boss, then other monsters.
    std::vector<const MonsterParams*> GetMonsterParamList() const;
    /// First monster kind with this unit code, or null.
    const MonsterParams* GetMonsterParams(std::string_view unitCode) const;
    /// The groups of the dungeon's roster that may be met on `floor` (the tower keeps its floor bands).
    std::vector<const MonsterGroup*> GetCandidateGroups(DungeonCode code, int floor, bool isBoss) const;
    /// The unit codes of one encounter drawn for the floor; null when the roster offers none.
    const std::vector<std::string>* GetMonsterParamsGroup(DungeonCode code, int floor, bool isBoss) const;
    /// The lowest group floor the tower accepts for a given floor.
    static int TowerFloorBandStart(int floor);
};

}  // namespace game
