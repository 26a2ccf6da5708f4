/*
 * Scans the job lists in place, so a returned pointer is valid only while those vectors stay
 * unchanged.
 */
#include "game/data/JobData.h"

namespace game {

const JobParams* JobData::GetJobParams(JobCode code) const {
    for (const auto* list : {&JobList, &JobAdvanceList})
        for (const auto& row : *list)
            if (row.Code == code) return &row;
    return nullptr;
}

}  // namespace game
