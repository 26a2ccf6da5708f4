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
    // Limits a saved run is held to when read: far above what play reaches, small enough that every
    // view and formula stays cheap.
    static constexpr int MAX_SKILL_LEVEL = 99;
    static constexpr int MAX_UNIT_LEVEL = 999;
    static constexpr int DIFFICULTY_COUNT = 4;
    static constexpr int START_FOOD = 100;
    static constexpr int MAX_TAKEOUT = 3;
    static constexpr int MAX_MONSTERS = 4;
    // Every list a screen draws one view per entry of: far above play, far below what costs memory.
    static constexpr int MAX_SHOWN_LIST = 100;
    /// Material points a reward's material refill gives.
    static constexpr int MATERIAL_REFILL = 100;
};

}  // namespace game
