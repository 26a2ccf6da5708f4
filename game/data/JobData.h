#pragma once
#include <vector>

#include "game/data/JobParams.h"

namespace game {

/// The job table: the jobs that can be unlocked, then the advanced jobs.
class JobData {
  public:
    std::vector<JobParams> JobList;
    std::vector<JobParams> JobAdvanceList;

    /// First job with this code in JobList, then JobAdvanceList; or null.
    const JobParams* GetJobParams(JobCode code) const;
};

}  // namespace game
