#pragma once

namespace game {

/// The --autoplay player of the town: now and then it pays for a service it can afford (in the card
/// list of training and removal, one card per visit), otherwise it enters a discovered dungeon, by
/// taps through the event system.
class TownBot {
  public:
    /// One move; false when the town has nothing to tap right now.
    static bool Move();
};

}  // namespace game
