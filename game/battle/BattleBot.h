#pragma once

namespace game {

/// The battle's player for --autoplay: each call makes at most one move the way a player would, by a
/// tap through the event system at the control's centre — aims by tapping a living monster's picture,
/// plays a card it can pay by tapping it, or taps end turn when none is left. Random
/// choices come from the engine's random, so --seed makes a battle reproducible.
class BattleBot {
  public:
    /// One move; false when there is nothing to do right now (dealing, resolving, monsters' turn).
    static bool Move();
};

}  // namespace game
