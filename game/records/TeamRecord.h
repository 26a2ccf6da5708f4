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
    int GetMoney() const { return Money; }
    /// Adds money, never going below 0.
    void AddMoney(int value);
    bool GetIsLackMoney(int cost) const;
    bool UseMoney(int cost);
    int GetCost(NpcCode code) const { return NpcNums[static_cast<int>(code)] * 50; }
    bool UseNpc(NpcCode code);
    void ResetCost();
    bool SetRecovery(bool isCost);
    bool SetConditionup(bool isCost);
    bool SetTrade(bool isCost, bool isReset);
    std::vector<SkillRecordPtr> SetItemReward(bool isReset);
    std::vector<SkillRecordPtr> GetSkillReward(int level) const;
    std::vector<EquipmentStatusPtr> GetEquipmentReward(int dungeonLevel) const;
    int GetRewardSelectNum() const { return 3; }
    int GetFood() const { return Food < 0 ? 0 : Food; }
    void AddFood(int value) { Food += value; }
    void EatFood(int value) { Food -= value; }
    void SetFoodBag();
    /// Enters a dungeon: entrance field and two first fields.
    void SetStartDungeon(DungeonCode code);
    /// Steps to field `direct` and lays out the two fields ahead.
    void ChangeDungeonToNextDungeon(int direct);
    int GetProgress() const { return progress; }
    int GetProgressDisplay(int max) const;
    void AddProgress();
    bool GetIsQuest();
    bool GetIsNPC();
    void AddClearDungeon(DungeonCode code) { ClearDungeons.push_back(code); }
    int GetClearNum(DungeonCode code) const;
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
    }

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
    bool DrawQuest();
    bool DrawNpc();
};

using TeamRecordPtr = std::shared_ptr<TeamRecord>;

}  // namespace game
