#pragma once
#include <span>
#include <string_view>

#include "game/data/GameCodes.h"

namespace game {

/// A job's reaction to a battle event: the hero of that job plays the job's skill on the event. The skill
/// engine adds each job's own requirement (Lumberjack's half life, ...); the content check reads the
/// table to find a reaction that raises its own event.
class JobReaction {
  public:
    JobCode Job;
    SkillActionCode Event;
    /// ID of the skill played, a row of the skill table.
    std::string_view Skill;

    /// Every job reaction; a job has at most one.
    static std::span<const JobReaction> All();
    /// The reaction of a job, or null for a job without one.
    static const JobReaction* Of(JobCode job);
};

}  // namespace game
