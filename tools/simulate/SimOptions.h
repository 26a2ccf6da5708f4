#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace sim {

/// The command line of the simulator.
struct SimOptions {
    std::string Assets;
    /// Empty: every job / dungeon of the tables.
    std::vector<game::JobCode> Jobs;
    std::vector<game::DungeonCode> Dungeons;
    std::vector<int> Difficulties{0, 1, 2, 3};
    int Runs = 100;
    uint64_t Seed = 1;
    int Fame = 0;
    bool WatchAds = true;
    std::string CsvPath;
    std::string JsonPath;
    bool Help = false;

    /// Reads the arguments; false with a message in `error` for a bad one.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

/// The seed of run `index` of a group: the same index gets the same seed on every difficulty, so a
/// harder difficulty is compared on the same draws.
uint64_t RunSeed(uint64_t base, game::JobCode job, game::DungeonCode start, int index);

}  // namespace sim
