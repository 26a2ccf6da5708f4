#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace engine {
class World;
}

namespace game {
class DatabaseOperator;
class LocalRun;
class SkillDirector;
}  // namespace game

namespace sim {

/// What one simulated run starts from.
struct RunSetup {
    game::JobCode Job = game::JobCode::Blacksmith;
    game::DungeonCode Start = game::DungeonCode::Plain;
    int Difficulty = 0;
    uint64_t Seed = 1;
    /// Fame spent on permanent upgrades before the run (0: a first run).
    int Fame = 0;
    /// Whether the bot watches the advertisements the game offers (food, sealed equipment).
    bool WatchAds = true;
};

/// How a battle ended.
enum class BattleEnd { Won, Lost, Starved, Stalled };

/// One battle as the simulator saw it.
struct BattleLog {
    BattleEnd End = BattleEnd::Stalled;
    int Turns = 0;
    /// Every card the hero played, by skill id, once per play.
    std::vector<std::string> Played;
    /// The monster whose action felled the hero, or empty.
    std::string FelledBy;
    /// Plays the engine refused for want of points (the bot should never try one).
    int ShortPoints = 0;
};

/// One dungeon of a run.
struct DungeonLog {
    game::DungeonCode Code = game::DungeonCode::None;
    bool Cleared = false;
    /// Food left when the dungeon was cleared or the run ended in it.
    int FoodAtEnd = 0;
    int Floors = 0;
};

/// One whole run.
struct RunLog {
    RunSetup Setup;
    std::vector<DungeonLog> Dungeons;
    std::vector<BattleLog> Battles;
    /// Cleared every dungeon it entered, up to the end of the chain or the final battle.
    bool Completed = false;
    /// Floor of the dungeon the run ended in (0 when it never fell).
    int DeathFloor = 0;
    game::DungeonCode DeathDungeon = game::DungeonCode::None;
    /// "monster:<code>", "hero-turn", "starved", "quest", "walk", "stalled" or empty for a run that did
    /// not fall.
    std::string DeathCause;
    /// Fame the run booked at its end.
    int Fame = 0;
    int Turns = 0;
    int ClearedCount() const;
};

/// Plays whole runs with the real records, the real skill engine and the shipped tables, without a
/// scene or a clock: the battle steps through the same turn order as the battle scene, and the walk,
/// the events, the rewards and the town go through the same record calls as their panels.
class RunSimulator {
  public:
    /// The tables the runs use; shared, read only.
    explicit RunSimulator(std::shared_ptr<game::DatabaseOperator> tables, std::vector<int> foodGains = {});
    ~RunSimulator();

    RunLog PlayRun(const RunSetup& setup);

    /// Longest battle before the simulator calls it stalled (a field neither side can end).
    static constexpr int MAX_TURNS = 200;

    /// The food each find of the food event gives, read from the food panel's layout file.
    static std::vector<int> ReadFoodGains(const std::string& assetsDir);

  private:
    class Run;
    std::shared_ptr<game::DatabaseOperator> _tables;
    std::vector<int> _foodGains;
};

}  // namespace sim
