#pragma once

namespace game {

/// The --autoplay player of the dungeon: taps the forward button, and at a junction a turn button
/// whose side it draws from engine::Random, so --seed replays the same walk. Open panels are answered
/// by their own bots first.
class DungeonBot {
  public:
    /// One move; false when there is nothing to tap right now (walking, a panel or a battle loading).
    static bool Move();
};

}  // namespace game
