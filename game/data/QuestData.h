#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/QuestParams.h"

namespace game {

/// The quest table: the quests and the fixed quest battles.
class QuestData {
  public:
    /// The success rate that the Dice equipment guarantees.
    static constexpr int DICE_RATE = 70;

    std::vector<QuestParams> QuestList;
    std::vector<QuestBattleParams> QuestBattleList;

    /// The quests in list order.
    std::vector<const QuestParams*> GetQuestParamList() const;
    /// First quest with this code, or null.
    const QuestParams* GetQuestParam(std::string_view id) const;
    /// The code of a uniformly drawn quest; empty when there is none.
    std::string GetRandomQuest() const;
    /// First quest battle with this ID, or null.
    const QuestBattleParams* GetQuestBattleParams(std::string_view id) const;
};

}  // namespace game
