/*
 * Runs one difficulty's lasting progress: fame is spent on specs, food and take-out slots, and
 * discovering a dungeon releases a job. Each purchase checks its limit, then the price, and
 * changes the record only once both pass, returning false otherwise. The FreeEXP switch skips the
 * price but not the limits.
 */
#include "game/records/PlayRecord.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobData.h"

namespace game {

PlayRecord::PlayRecord() : TeamRecord(std::make_shared<game::TeamRecord>()) {}

PlayRecord::PlayRecord(int difficulty) : PlayRecord() {
    DifficultyNo = difficulty;
}

bool PlayRecord::GetIsJobRelease(JobCode code) const {
    return std::find(ReleaseJobList.begin(), ReleaseJobList.end(), code) != ReleaseJobList.end();
}

// Draws from the table's jobs not yet in ReleaseJobList, so none is released twice. With nothing
// left, or no data, NewJob becomes None and the list stays as it is.
void PlayRecord::SetNewJob() {
    std::vector<JobCode> locked;
    if (auto* data = RunContext::Data())
        for (const auto& job : data->JobData.JobList)
            if (!GetIsJobRelease(job.Code)) locked.push_back(job.Code);
    if (locked.empty()) {
        NewJob = JobCode::None;
        return;
    }
    NewJob = locked[engine::Random::Range(0, static_cast<int32_t>(locked.size()))];
    ReleaseJobList.push_back(NewJob);
}

bool PlayRecord::SetSpecUp(int specNo) {
    if (specNo < 0 || specNo >= static_cast<int>(BaseSpecs.size())) return false;
    SpecStatus& spec = BaseSpecs[specNo];
    if (!RunContext::Debug().FreeEXP()) {
        // The cost is read before AddSpec, so the price charged is that of the current state.
        int cost = spec.Cost();
        if (_fame < cost) return false;
        _fame -= cost;
    }
    spec.AddSpec();
    return true;
}

bool PlayRecord::SetFoodUp() {
    if (!RunContext::Debug().FreeEXP()) {
        // The price follows BaseFood: 100 costs 1 fame, 101 costs 2.
        int cost = GetFoodUpCost();
        if (_fame < cost) return false;
        _fame -= cost;
    }
    BaseFood += 1;
    return true;
}

int PlayRecord::GetTakeoutCost() const {
    // Slots cost 100, 300 and 500 fame in turn.
    return BaseTakeOut < 3 ? BaseTakeOut * 200 + 100 : 0;
}

bool PlayRecord::SetTakeoutUp() {
    if (BaseTakeOut > 2) return false;
    if (!RunContext::Debug().FreeEXP()) {
        int cost = GetTakeoutCost();
        if (_fame < cost) return false;
        _fame -= cost;
    }
    BaseTakeOut += 1;
    return true;
}

int PlayRecord::GetTakeoutMax() const {
    int marked = 0;
    for (const auto& skill : TakeOutSkills)
        if (skill && skill->IsTakeout()) ++marked;
    // Marked cards use up slots: three bought with one card marked leaves 2.
    return BaseTakeOut - marked;
}

void PlayRecord::AddDiscoverField(DungeonCode code) {
    // The last dungeon leads nowhere: clearing it discovers nothing and releases no job.
    if (code == DungeonCode::None) return;
    // Leaving before SetNewJob keeps a repeated clear from releasing another job.
    if (std::find(DiscoverDungeons.begin(), DiscoverDungeons.end(), code) != DiscoverDungeons.end()) return;
    DiscoverDungeons.push_back(code);
    SetNewJob();
}

void PlayRecord::SetClearLevel(DungeonCode code, int startLevel) {
    for (auto& clear : ClearStatuses)
        if (clear.Code == code) {
            // Lower is better: clears at 5, 3 and 8 leave 3.
            clear.Level = std::min(clear.Level, startLevel);
            return;
        }
    ClearStatuses.emplace_back(code, startLevel);
}

int PlayRecord::GetClearLevel(DungeonCode code) const {
    for (const auto& clear : ClearStatuses)
        if (clear.Code == code) return clear.Level;
    return 0;
}

}  // namespace game
