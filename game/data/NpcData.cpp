/*
 * Finds NPC rows by service code and draws a random service for a dungeon level.
 */
#include "game/data/NpcData.h"

#include "engine/core/Random.h"

namespace game {

const NpcParams* NpcData::GetParams(NpcCode code) const {
    for (const auto& row : NpcList)
        if (row.code == code) return &row;
    return nullptr;
}

NpcCode NpcData::GetRandomNPC(int dungeonLevel) const {
    std::vector<const NpcParams*> candidates;
    // The row's level is a minimum: a row of level 2 is eligible at 2, 3 and above.
    for (const auto& row : NpcList)
        if (row._dungeonLevel <= dungeonLevel) candidates.push_back(&row);
    if (candidates.empty()) return NpcCode::None;
    return candidates[engine::Random::Range(0, static_cast<int32_t>(candidates.size()))]->code;
}

}  // namespace game
