/*
 * Keeps a compile-time table that ties jobs to battle events and skills, read whole through All or
 * by job through Of.
 */
#include "game/data/JobReaction.h"

namespace game {

namespace {
// Of stops at the first match, so a second row for a job would be seen only through All.
constexpr JobReaction REACTIONS[] = {
    {JobCode::Lumberjack, SkillActionCode::SkillAttackPhysical, "Lumberjack"},
    {JobCode::Hunter, SkillActionCode::Defeated, "Hunter"},
    {JobCode::Tinker, SkillActionCode::Defeated, "Tinker"},
    {JobCode::Singer, SkillActionCode::BattleStart, "Singer"},
    {JobCode::Chemist, SkillActionCode::BattleWon, "Chemist"},
    {JobCode::Doctor, SkillActionCode::CommandEnd, "Doctor"},
};
}  // namespace

std::span<const JobReaction> JobReaction::All() {
    return REACTIONS;
}

const JobReaction* JobReaction::Of(JobCode job) {
    for (const JobReaction& reaction : REACTIONS)
        if (reaction.Job == job) return &reaction;
    return nullptr;
}

}  // namespace game
