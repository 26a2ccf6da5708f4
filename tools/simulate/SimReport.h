#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/simulate/RunSimulator.h"

namespace sim {

/// How often a card was played in battles that were won and lost.
struct CardStats {
    int Battles = 0;
    int Won = 0;
    double WinRate() const { return Battles ? static_cast<double>(Won) / Battles : 0.0; }
};

/// The figures of one job on one start dungeon at one difficulty.
struct GroupStats {
    game::JobCode Job = game::JobCode::Blacksmith;
    game::DungeonCode Start = game::DungeonCode::Plain;
    int Difficulty = 0;
    int Runs = 0;
    /// Runs that cleared the start dungeon.
    int StartCleared = 0;
    /// Runs that cleared every dungeon they entered.
    int Completed = 0;
    /// Runs by the number of dungeons they cleared.
    std::map<int, int> ClearedDungeons;
    /// Runs that fell, by floor and by cause.
    std::map<int, int> DeathFloors;
    std::map<std::string, int> DeathCauses;
    int Battles = 0;
    long BattleTurns = 0;
    /// Food left at each dungeon's end (cleared or not): sum and count.
    std::map<game::DungeonCode, std::pair<long, int>> FoodAtEnd;
    long Fame = 0;
    std::map<std::string, CardStats> Cards;
    /// Every dungeon the runs entered: how often, and how often it was cleared.
    std::map<game::DungeonCode, std::pair<int, int>> EnteredCleared;

    double ClearRate() const { return Runs ? static_cast<double>(StartCleared) / Runs : 0.0; }
    /// Share of the entries into `code` that cleared it; -1 when none entered it.
    double DungeonClearRate(game::DungeonCode code) const;
    /// Share of runs that cleared at least `n` dungeons.
    double ClearedAtLeast(int n) const;
    int Deaths() const;
    double TurnsPerBattle() const { return Battles ? static_cast<double>(BattleTurns) / Battles : 0.0; }
    double FamePerRun() const { return Runs ? static_cast<double>(Fame) / Runs : 0.0; }
    /// The floor most runs fell on and its most common cause; -1 and empty when none fell.
    int CommonDeathFloor() const;
    std::string CommonDeathCause() const;
    /// Cards played in at least `minBattles` battles, best win rate first.
    std::vector<std::pair<std::string, CardStats>> RankedCards(int minBattles) const;
};

/// Gathers runs by job, start dungeon and difficulty and writes them as a table, CSV and JSON.
class SimReport {
  public:
    void Add(const RunLog& run);
    const std::vector<GroupStats>& Groups() const { return _groups; }
    const GroupStats* Find(game::JobCode job, game::DungeonCode start, int difficulty) const;

    /// Cards need this many battles to be ranked among the best and worst.
    static constexpr int MIN_CARD_BATTLES = 10;

    std::string Table() const;
    std::string Csv() const;
    std::string Json() const;

  private:
    std::vector<GroupStats> _groups;
};

}  // namespace sim
