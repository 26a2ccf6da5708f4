#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/data/GameCodes.h"

namespace game {

class IDirector;
class RewardStatus;

// The event panels as the scene directors (the dungeon's now, the town's later) open them: a director
// builds the panel from its catalogue template and finds the controller on the returned root by one of
// these faces. A panel clears the event it consumed before it calls the close action, so the director's
// event chain never opens the same event twice.

/// The quest panel: empties DungeonRecord.QuestID before it calls closeAction.
class IQuestPanel {
  public:
    virtual ~IQuestPanel() = default;
    virtual void SetQuest(const std::string& questID, IDirector* director, std::function<void()> closeAction) = 0;
};

/// The reward panel: sets TeamRecord.RewardStatus absent before it calls closeAction.
class IRewardPanel {
  public:
    virtual ~IRewardPanel() = default;
    virtual void SetReward(std::shared_ptr<RewardStatus> rewardStatus, IDirector* director,
                           std::function<void()> closeAction) = 0;
};

/// The travelling NPC's panel: sets DungeonRecord.NpcID to None before a one-time service or a cancel
/// calls closeAction; startEvent goes on with the chain after a trade hand-over.
class INpcPanel {
  public:
    virtual ~INpcPanel() = default;
    virtual void SetNpc(NpcCode npcCode, std::function<void()> startEvent, std::function<void()> closeAction) = 0;
};

/// The food panel: restarts the food countdown, then calls closeAction when it closes.
class IFoodPanel {
  public:
    virtual ~IFoodPanel() = default;
    virtual void SetFood(std::function<void()> closeAction) = 0;
};

}  // namespace game
