#pragma once

namespace game {

/// The battle's player for --autoplay: each call makes at most one move the way a player would —
/// aims at a living monster, plays a card it can pay, or ends the turn when none is left. Random
/// choices come from the engine's random, so --seed makes a battle reproducible.
class BattleBot {
  public:
    /// One move; false when there is nothing to do right now (dealing, resolving, monsters' turn).
    static bool Move();
};

}  // namespace game
