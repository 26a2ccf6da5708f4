#pragma once

namespace game {

/// The numbers the run's rules are built on: deck and hand limits, money drops, levelling and life.
struct GameRules {
    static constexpr int MAX_DECK = 300;
    static constexpr int MAX_DEAL = 12;
    static constexpr int MIN_GAINGOLD = 5;
    static constexpr int MAX_GAINGOLD = 16;
    static constexpr int LEVELUP_EXPRATE1 = 5;
    static constexpr float LEVELUP_EXPRATE2 = 1.1f;
    static constexpr int BASE_MAXHP_HERO = 45;
    static constexpr int BASE_MAXHP_MONSTER = 10;
    static constexpr int LEVEL_MAXHP_HERO = 5;
    static constexpr int LEVEL_MAXHP_MONSTER = 2;
    static constexpr int SPEC_MAXHP = 3;
    /// Material points a reward's material refill gives.
    static constexpr int MATERIAL_REFILL = 100;
};

}  // namespace game
