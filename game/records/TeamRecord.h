#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/data/GameCodes.h"
#include "game/records/BattleRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RewardStatus.h"
#include "game/records/UnitRecord.h"

namespace game {

/// The state of one run: hero, money, food, service prices, pending reward, fields and progress.
class TeamRecord {
  public:
    TeamRecord();

    /// Starts a new run.
    void Init();
    /// Gold of the run.
    int GetMoney() const { return Money; }
    /// Adds money, never going below 0.
    void AddMoney(int value);
    /// Whether the cost cannot be paid.
    bool GetIsLackMoney(int cost) const;
    /// Pays a cost; false and nothing paid when lacking.
    bool UseMoney(int cost);
    /// Price of a service's next use.
    int GetCost(NpcCode code) const;
    /// Pays a service and raises its price.
    bool UseNpc(NpcCode code);
    /// All service prices back to 50 and the trade offer cleared.
    void ResetCost();
    /// The inn: the hero uses the "Inn" skill, paid when `isCost`.
    bool SetRecovery(bool isCost);
    /// The cheer service: the hero uses the "Cheer" skill, paid when `isCost`.
    bool SetConditionup(bool isCost);
    /// Lays out the trade offer as the pending reward.
    bool SetTrade(bool isCost, bool isReset);
    /// The current trade offer, drawn when there is none.
    std::vector<SkillRecordPtr> SetItemReward(bool isReset);
    /// Three new skill cards for a reward.
    std::vector<SkillRecordPtr> GetSkillReward(int level) const;
    /// Up to three equipment the hero does not own.
    std::vector<EquipmentStatusPtr> GetEquipmentReward(int dungeonLevel) const;
    /// How many offers a reward shows.
    int GetRewardSelectNum() const { return 3; }
    /// Food, never below 0.
    int GetFood() const { return Food < 0 ? 0 : Food; }
    /// Adds food.
    void AddFood(int value) { Food += value; }
    /// Eats food (may go below 0).
    void EatFood(int value) { Food -= value; }
    /// Steps until the next food event: 5 to 9.
    void SetFoodBag();
    /// Enters a dungeon: entrance field and two first fields.
    void SetStartDungeon(DungeonCode code);
    /// Steps to field `direct` and lays out the two fields ahead.
    void ChangeDungeonToNextDungeon(int direct);
    /// Floors advanced in the current dungeon.
    int GetProgress() const { return progress; }
    /// Progress clamped for display.
    int GetProgressDisplay(int max) const;
    /// One step of the walk.
    void AddProgress();
    /// The quest appearance draw alone.
    bool GetIsQuest();
    /// The NPC appearance draw alone.
    bool GetIsNPC();
    /// Books a dungeon clear of this run.
    void AddClearDungeon(DungeonCode code) { ClearDungeons.push_back(code); }
    /// How often this run cleared a dungeon.
    int GetClearNum(DungeonCode code) const;
    /// Forgets the current quest's success rates.
    void ResetQuestRate() { QuestRate = {-1, -1}; }

    template <class V>
    void Fields(V& v) {
        v("SumBattleTurn", SumBattleTurn);
        v("SumProgress", SumProgress);
        v("StartLevel", StartLevel);
        v("Money", Money);
        v("Food", Food);
        v("MaxRewardLevel", MaxRewardLevel);
        v("TeamStatus", TeamStatus);
        v("HeroRecord", HeroRecord);
        v("NpcNums", NpcNums);
        v("TradeItems", TradeItems);
        v("IsTradeReset", IsTradeReset);
        v("RewardStatus", RewardStatus);
        v("DungeonRecord", DungeonRecord);
        v("NextDungeonRecords", NextDungeonRecords);
        v("progress", progress);
        v("questCount", questCount);
        v("npcCount", npcCount);
        v("ClearDungeons", ClearDungeons);
        v("QuestRate", QuestRate);
        v("FoodBag", FoodBag);
        v("BattleRecord", BattleRecord);
        v("IsJunction", IsJunction);
    }

    /// The hero stands at the current floor's junction (the corridor walked, the turn not taken), so a
    /// relaunch resumes there instead of walking the corridor, and wearing its conditions, twice.
    bool IsJunction = false;
    int SumBattleTurn = 0;
    int SumProgress = 0;
    int StartLevel = 0;
    int Money = 0;
    int Food = 0;
    int MaxRewardLevel = 1;
    TeamStatusCode TeamStatus = TeamStatusCode::None;
    UnitRecordPtr HeroRecord;
    std::array<int, 10> NpcNums{};
    std::vector<SkillRecordPtr> TradeItems;
    bool IsTradeReset = false;
    std::shared_ptr<game::RewardStatus> RewardStatus;
    std::shared_ptr<game::DungeonRecord> DungeonRecord;
    std::array<std::shared_ptr<game::DungeonRecord>, 2> NextDungeonRecords;
    int progress = 0;
    int questCount = 0;
    int npcCount = 0;
    std::vector<DungeonCode> ClearDungeons;
    std::array<int, 2> QuestRate{-1, -1};
    int FoodBag = 0;
    std::shared_ptr<game::BattleRecord> BattleRecord;

  private:
    /// The price counter of a service; null for a code outside the counters.
    int* NpcNum(NpcCode code);
    bool DrawQuest();
    bool DrawNpc();
};

using TeamRecordPtr = std::shared_ptr<TeamRecord>;

}  // namespace game
