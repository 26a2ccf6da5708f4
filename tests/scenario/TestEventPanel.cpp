/*
 * Replaces the event panels with a log and a stored callback. A Set call writes one line to the
 * shared `calls` and keeps the close action; a later Finish, steered by `kind`, clears the
 * matching event and runs that action. Both `calls` and `kind` have to be set by whoever creates
 * the panel.
 */
#include "TestEventPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"

namespace game::scenario {

void TestEventPanel::SetQuest(const std::string& questID, IDirector*, std::function<void()> closeAction) {
    calls->opened.push_back("quest " + questID);
    _close = std::move(closeAction);
}

void TestEventPanel::SetReward(std::shared_ptr<RewardStatus> rewardStatus, IDirector*,
                               std::function<void()> closeAction) {
    // A null reward is logged as "reward -1", which keeps it apart from one of 0 money.
    calls->opened.push_back("reward " + std::to_string(rewardStatus ? rewardStatus->Money : -1));
    _close = std::move(closeAction);
}

void TestEventPanel::SetNpc(NpcCode npcCode, std::function<void()>, std::function<void()> closeAction) {
    calls->opened.push_back("npc " + ToString(npcCode));
    _close = std::move(closeAction);
}

void TestEventPanel::SetFood(std::function<void()> closeAction) {
    calls->opened.push_back("food");
    _close = std::move(closeAction);
}

void TestEventPanel::Finish() {
    TeamRecord* team = GameManager::TeamRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    switch (kind) {
        case Kind::Quest:
            dungeon->QuestID.clear();
            break;
        case Kind::Reward:
            team->RewardStatus.reset();
            break;
        case Kind::Npc:
            dungeon->NpcID = NpcCode::None;
            break;
        case Kind::Food:
            team->SetFoodBag();
            break;
    }
    // The callback is moved to a local so that it no longer depends on the panel being destroyed.
    // It runs last, when the event is already cleared.
    auto close = std::move(_close);
    engine::GameObject::Destroy(&gameObject());
    if (close) close();
}

}  // namespace game::scenario
