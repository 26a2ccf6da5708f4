#pragma once
#include <string>

#include "game/data/QuestParams.h"

namespace game {

class DebugOperator;
class TeamRecord;

/// The quest rules without a screen: the success-rate draw, the roll and what each outcome does to
/// the run. The quest panel shows and sounds them; the rules stay testable headless.
class QuestOutcome {
  public:
    /// Draws both choices' rates into `QuestRate` unless both are drawn already (a reload keeps
    /// them); the Dice lifts a low draw to `QuestData::DICE_RATE`. True when it drew.
    static bool DrawRates(TeamRecord& team, const QuestParams& quest);
    /// Whether a roll in [0, 100) fails against the rate; the developer switches can force it.
    static bool IsFailed(int roll, int rate, const DebugOperator& debug);
    /// Whether the outcome is delivered by the skill engine (so it cannot happen without one).
    static bool NeedsSkillEngine(const ResultQuest& result);
    /// Applies the outcome to the run and returns its text in the current language, formatted.
    static std::string Apply(const ResultQuest& result, TeamRecord& team);
    /// Power of a life-percent outcome: ceil(percent of the hero's maximum life).
    static int LifePower(int percent, int maxLife);
};

}  // namespace game
