#pragma once

namespace game {

/// The --autoplay answer of the reward panel: one tap a move on what the panel shows (take, pass,
/// select, replace, now and then an advertisement bonus), drawn from the engine's random source so a
/// seed replays the same choices.
class RewardPanelBot {
  public:
    /// One move; false when no reward panel is open or it has nothing to tap right now (the level-up
    /// wait). A failed advertisement's message over the panel is closed first.
    static bool Move();
};

}  // namespace game
