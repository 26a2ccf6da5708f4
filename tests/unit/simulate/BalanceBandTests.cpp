// The design bands of docs/balance.md, checked on the shipped content with a fixed seed set. A band
// that fails prints the whole measured table, so whoever tunes the content sees where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/ContentLoader.h"
#include "game/data/DatabaseOperator.h"
#include "tools/simulate/RunSimulator.h"
#include "tools/simulate/SimOptions.h"
#include "tools/simulate/SimReport.h"

namespace {

using namespace game;
using namespace sim;

constexpr uint64_t SEED = 2026;
// Enough runs that a band a few points inside its edge is told apart, few enough for the suite.
constexpr int RUNS = 24;
constexpr int DIFFICULTIES = 4;
// A dungeon's rate for a job counts once the job entered it this often.
constexpr int MIN_ENTRIES = 5;

struct Measured {
    std::shared_ptr<DatabaseOperator> tables;
    SimReport report;
    std::vector<JobCode> jobs;
    std::vector<DungeonCode> dungeons;
};

const Measured& Bands() {
    static Measured m = [] {
        Measured out;
        engine::Debug::SetConsoleEnabled(false);
        std::vector<std::string> problems;
        out.tables = ContentLoader::Load(ASSETS_DIR, problems);
        if (!out.tables) return out;
        for (const auto& row : out.tables->JobData.JobList) out.jobs.push_back(row.Code);
        // Every run starts where a first run starts, the first dungeon of the table, and walks the
        // chain from there; later dungeons are measured on the runs that reach them.
        if (!out.tables->DungeonData.DungeonList.empty())
            out.dungeons.push_back(out.tables->DungeonData.DungeonList.front().Code);
        RunSimulator simulator(out.tables, RunSimulator::ReadFoodGains(ASSETS_DIR));
        for (JobCode job : out.jobs)
            for (DungeonCode start : out.dungeons)
                for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty)
                    for (int i = 0; i < RUNS; ++i) {
                        RunSetup setup;
                        setup.Job = job;
                        setup.Start = start;
                        setup.Difficulty = difficulty;
                        setup.Seed = RunSeed(SEED, job, start, i);
                        out.report.Add(simulator.PlayRun(setup));
                    }
        return out;
    }();
    return m;
}

std::string Table() {
    return "\nMeasured (" + std::to_string(RUNS) + " runs each, seed " + std::to_string(SEED) + "):\n" +
           Bands().report.Table();
}

TEST(BalanceBands, FirstRunBlacksmithClearsThePlainInHalfTheRunsAndRarelyThreeDungeons) {
    ASSERT_TRUE(Bands().tables);
    const GroupStats* g = Bands().report.Find(JobCode::Blacksmith, DungeonCode::Plain, 0);
    ASSERT_NE(g, nullptr) << "the tables have no Blacksmith or no Plain";
    EXPECT_GE(g->ClearRate(), 0.5) << "band: first-run Blacksmith, lowest difficulty, clears Plain >= 50%" << Table();
    EXPECT_LE(g->ClearedAtLeast(3), 0.15) << "band: ... clears three dungeons in <= 15% of runs" << Table();
}

TEST(BalanceBands, EachHarderDifficultyLowersTheClearRate) {
    ASSERT_TRUE(Bands().tables);
    const double jobs = static_cast<double>(Bands().jobs.size());
    for (DungeonCode start : Bands().dungeons) {
        auto mean = [&](int difficulty) {
            double sum = 0;
            for (JobCode job : Bands().jobs) sum += Bands().report.Find(job, start, difficulty)->ClearRate();
            return sum / jobs;
        };
        for (int difficulty = 1; difficulty < DIFFICULTIES; ++difficulty) {
            const double easier = mean(difficulty - 1), harder = mean(difficulty);
            // Strictly lower over all jobs, except where both sit at the ceiling and cannot show it.
            const bool ceiling = easier >= 0.95 && harder >= 0.95;
            EXPECT_TRUE(harder < easier || ceiling)
                << "band: difficulty " << difficulty << " on " << ToString(start) << " clears " << harder
                << ", not less than difficulty " << difficulty - 1 << " (" << easier << ")" << Table();
            for (JobCode job : Bands().jobs) {
                const double e = Bands().report.Find(job, start, difficulty - 1)->ClearRate();
                const double h = Bands().report.Find(job, start, difficulty)->ClearRate();
                // A job alone may tie within the noise of its runs.
                EXPECT_LE(h, e + 0.1) << "band: " << ToString(job) << " on " << ToString(start) << " clears more at "
                                      << difficulty << " than at " << difficulty - 1 << Table();
            }
        }
        // The hardest difficulty is a different game: a fifth of the clears or more are gone.
        EXPECT_LE(mean(DIFFICULTIES - 1), mean(0) - 0.2)
            << "band: the hardest difficulty on " << ToString(start) << " clears at least 20 points less" << Table();
    }
}

TEST(BalanceBands, NoJobClearsADungeonFarMoreOftenThanTheMedianJob) {
    ASSERT_TRUE(Bands().tables);
    for (const auto& row : Bands().tables->DungeonData.DungeonList)
        for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty) {
            std::vector<std::pair<JobCode, double>> rates;
            for (JobCode job : Bands().jobs) {
                const GroupStats* g = Bands().report.Find(job, Bands().dungeons.front(), difficulty);
                const auto it = g->EnteredCleared.find(row.Code);
                if (it != g->EnteredCleared.end() && it->second.first >= MIN_ENTRIES)
                    rates.emplace_back(job, g->DungeonClearRate(row.Code));
            }
            if (rates.empty()) continue;
            std::vector<double> sorted;
            for (const auto& r : rates) sorted.push_back(r.second);
            std::sort(sorted.begin(), sorted.end());
            const size_t n = sorted.size();
            const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
            // Below a tenth, rates are a handful of runs: the band speaks of shares, not of single runs.
            const double allowed = std::max(1.5 * median, 0.1);
            for (const auto& [job, rate] : rates)
                EXPECT_LE(rate, allowed) << "band: " << ToString(job) << " clears " << ToString(row.Code)
                                         << " at difficulty " << difficulty << " in " << rate
                                         << " of its entries, more than 1.5x the median " << median << Table();
        }
}

TEST(BalanceBands, BattlesTakeAFewTurnsAndTheBagRarelyRunsDry) {
    ASSERT_TRUE(Bands().tables);
    for (const auto& g : Bands().report.Groups()) {
        if (g.Battles == 0) continue;
        EXPECT_GE(g.TurnsPerBattle(), 2.0) << "band: battles last two turns or more (" << ToString(g.Job) << ", "
                                           << g.Difficulty << ")" << Table();
        EXPECT_LE(g.TurnsPerBattle(), 8.0) << "band: battles last eight turns or fewer (" << ToString(g.Job) << ", "
                                           << g.Difficulty << ")" << Table();
        const auto starved = g.DeathCauses.find("starved");
        const int hungry = starved == g.DeathCauses.end() ? 0 : starved->second;
        EXPECT_LE(hungry * 4, g.Runs) << "band: starvation ends at most a quarter of the runs (" << ToString(g.Job)
                                      << ", " << g.Difficulty << ")" << Table();
    }
}

}  // namespace
