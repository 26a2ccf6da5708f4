/*
 * Searches the quest and battle tables front to back and hands out pointers into them. Adding or
 * removing rows can leave those pointers dangling.
 */
#include "game/data/QuestData.h"

#include "engine/core/Random.h"

namespace game {

std::vector<const QuestParams*> QuestData::GetQuestParamList() const {
    std::vector<const QuestParams*> out;
    for (const auto& row : QuestList) out.push_back(&row);
    return out;
}

const QuestParams* QuestData::GetQuestParam(std::string_view id) const {
    for (const auto& row : QuestList)
        if (row.code == id) return &row;
    return nullptr;
}

std::string QuestData::GetRandomQuest() const {
    if (QuestList.empty()) return {};
    // The upper bound is exclusive: three quests give an index from 0 to 2.
    return QuestList[engine::Random::Range(0, static_cast<int32_t>(QuestList.size()))].code;
}

const QuestBattleParams* QuestData::GetQuestBattleParams(std::string_view id) const {
    for (const auto& row : QuestBattleList)
        if (row.ID == id) return &row;
    return nullptr;
}

}  // namespace game
