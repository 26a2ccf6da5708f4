/*
 * Looks up monster kinds and draws encounters. For a draw, GetCandidateGroups takes the dungeon's
 * normal or boss roster and filters its groups by floor, then GetMonsterParamsGroup picks one of
 * them at random. The results point into the table's own vectors, so the lists must not change
 * while a result is held.
 */
#include "game/data/MonsterData.h"

#include <climits>

#include "engine/core/Random.h"

namespace game {

std::vector<const MonsterParams*> MonsterData::GetMonsterParamList() const {
    std::vector<const MonsterParams*> out;
    for (const auto* list : {&MonsterList, &BossList, &OtherList})
        for (const auto& row : *list) out.push_back(&row);
    return out;
}

const MonsterParams* MonsterData::GetMonsterParams(std::string_view unitCode) const {
    for (const auto* list : {&MonsterList, &BossList, &OtherList})
        for (const auto& row : *list)
            if (row.UnitCode == unitCode) return &row;
    return nullptr;
}

int MonsterData::TowerFloorBandStart(int floor) {
    // Floor 15 accepts groups from 11 up and floor 25 those from 21 up; floors outside 11 to 30
    // get 0.
    if (floor >= 11 && floor <= 20) return 11;
    if (floor >= 21 && floor <= 30) return 21;
    return 0;
}

std::vector<const MonsterGroup*> MonsterData::GetCandidateGroups(DungeonCode code, int floor,
                                                                 bool isBoss) const {
    std::vector<const MonsterGroup*> candidates;
    const auto& rosters = isBoss ? BossHavitatList : HavitatList;
    for (const auto& roster : rosters) {
        if (roster.Code != code) continue;
        // Other dungeons have no lower limit, so groups from early floors stay eligible deeper
        // down.
        const int lowest = code == DungeonCode::Tower ? TowerFloorBandStart(floor) : INT32_MIN;
        for (const auto& group : roster.Groups)
            if (group.floor <= floor && group.floor >= lowest) candidates.push_back(&group);
        // Only the first roster with this code counts; a later duplicate is ignored.
        break;
    }
    return candidates;
}

const std::vector<std::string>* MonsterData::GetMonsterParamsGroup(DungeonCode code, int floor,
                                                                   bool isBoss) const {
    const auto candidates = GetCandidateGroups(code, floor, isBoss);
    // Must come before the draw, since an empty list has no element to index.
    if (candidates.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
    return &candidates[index]->MonsterIDs;
}

}  // namespace game
