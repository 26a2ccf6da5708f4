#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/EventPanels.h"

namespace game::scenario {

/// A stand-in for the event panels: records the call, and on Finish clears the event it consumed and
/// calls the director back, as the real panel does when the player closes it.
class TestEventPanel : public engine::Component, public IQuestPanel, public IRewardPanel, public INpcPanel,
                       public IFoodPanel {
  public:
    enum class Kind { Quest, Reward, Npc, Food };
    /// What the test panels were asked to show, in order ("quest OldWell", "reward 15", "npc Trade",
    /// "food").
    struct Calls {
        std::vector<std::string> opened;
    };
    Kind kind = Kind::Quest;
    Calls* calls = nullptr;

    void SetQuest(const std::string& questID, IDirector* director, std::function<void()> closeAction) override;
    void SetReward(std::shared_ptr<RewardStatus> rewardStatus, IDirector* director,
                   std::function<void()> closeAction) override;
    void SetNpc(NpcCode npcCode, std::function<void()> startEvent, std::function<void()> closeAction) override;
    void SetFood(std::function<void()> closeAction) override;
    /// Clears what the panel consumed, removes it and calls back.
    void Finish();

  private:
    std::function<void()> _close;
};

}  // namespace game::scenario
