#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/records/ClearStatus.h"
#include "game/records/SpecStatus.h"
#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"

namespace game {

/// One difficulty's meta-progression (fame, upgrades, jobs, dungeons, take-out skills) and its run.
class PlayRecord {
  public:
    PlayRecord();
    /// The meta-progression of a new difficulty.
    explicit PlayRecord(int difficulty);

    /// Fame available to spend.
    int GetFame() const { return _fame; }
    /// Fame gained in the current run, not yet booked.
    int GetGainFame() const { return _gainFame; }
    /// Adds fame earned in the run.
    void AddGainFame(int value) { _gainFame += value; }
    /// Clears the run fame after booking.
    void ResetGainFame() { _gainFame = 0; }
    /// Adds bookable fame.
    void AddFame(int value) { _fame += value; }
    /// Whether the job may be chosen.
    bool GetIsJobRelease(JobCode code) const;
    /// Releases one random job not yet released.
    void SetNewJob();
    /// The permanent bonus of a spec (Str 0 to Luk 9).
    SpecStatus& GetSpec(int specNo) { return BaseSpecs[specNo]; }
    /// The permanent bonus of a spec (Str 0 to Luk 9).
    const SpecStatus& GetSpec(int specNo) const { return BaseSpecs[specNo]; }
    /// Buys one point of a spec.
    bool SetSpecUp(int specNo);
    /// Fame price of one more starting food.
    int GetFoodUpCost() const { return BaseFood - 99; }
    /// Buys one more starting food.
    bool SetFoodUp();
    /// Fame price of the next take-out slot; 0 once all three are bought.
    int GetTakeoutCost() const;
    /// Buys one more take-out slot (at most three).
    bool SetTakeoutUp();
    /// Take-out slots still free.
    int GetTakeoutMax() const;
    /// Discovers a dungeon (and releases a job when it is new).
    void AddDiscoverField(DungeonCode code);
    /// Records a clear, keeping the lowest entry level.
    void SetClearLevel(DungeonCode code, int startLevel);
    /// The best clear level of a dungeon, 0 when never cleared.
    int GetClearLevel(DungeonCode code) const;

    template <class V>
    void Fields(V& v) {
        v("DifficultyNo", DifficultyNo);
        v("_gainFame", _gainFame);
        v("_fame", _fame);
        v("ReleaseJobList", ReleaseJobList);
        v("BaseSpecs", BaseSpecs);
        v("BaseFood", BaseFood);
        v("SelectJobCode", SelectJobCode);
        v("SumMoveNum", SumMoveNum);
        v("DiscoverDungeons", DiscoverDungeons);
        v("ClearStatuses", ClearStatuses);
        v("NewJob", NewJob);
        v("TeamRecord", TeamRecord);
        v("BaseTakeOut", BaseTakeOut);
        v("TakeOutSkills", TakeOutSkills);
    }

    int DifficultyNo = 0;
    std::vector<JobCode> ReleaseJobList{JobCode::Blacksmith};
    std::array<SpecStatus, 10> BaseSpecs{};
    int BaseFood = 100;
    JobCode SelectJobCode = JobCode::Blacksmith;
    int SumMoveNum = 0;
    std::vector<DungeonCode> DiscoverDungeons{DungeonCode::Plain};
    std::vector<ClearStatus> ClearStatuses;
    JobCode NewJob = JobCode::None;
    std::shared_ptr<game::TeamRecord> TeamRecord;
    int BaseTakeOut = 0;
    std::vector<SkillRecordPtr> TakeOutSkills;

  private:
    int _gainFame = 0;
    int _fame = 0;
};

/// One difficulty entry of the save root.
class PlayStatus {
  public:
    PlayStatus() : PlayRecord(std::make_shared<game::PlayRecord>()) {}
    /// The entry of a new difficulty with its new record.
    explicit PlayStatus(int difficulty)
        : Difficulty(difficulty), PlayRecord(std::make_shared<game::PlayRecord>(difficulty)) {}

    template <class V>
    void Fields(V& v) {
        v("Difficulty", Difficulty);
        v("PlayRecord", PlayRecord);
    }

    int Difficulty = 0;
    std::shared_ptr<game::PlayRecord> PlayRecord;
};

}  // namespace game
