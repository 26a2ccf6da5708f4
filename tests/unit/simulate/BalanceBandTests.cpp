// The design bands of docs/balance.md, checked on the shipped content with a fixed seed set. A band
// that fails prints the whole measured table, so whoever tunes the content sees where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
constexpr int RUNS = 40;
constexpr int DIFFICULTIES = 4;
// A dungeon's rate for a job counts once the job entered it this often.
constexpr int MIN_ENTRIES = 5;
// A share breaks its band when a job sitting right on the band's edge would draw it less than once
// in two hundred tries. Compared point by point, a cell of a dozen entries crosses a 1.5x band on most
// seeds even when every job's real rate is inside it, and a passing seed says nothing.
constexpr double SIGNIFICANCE = 0.005;

// Other seeds and larger samples are checked with BALANCE_SEED=<n> and BALANCE_RUNS=<n>; the suite
// uses its own.
uint64_t Seed() {
    const char* text = std::getenv("BALANCE_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : SEED;
}

int Runs() {
    const char* text = std::getenv("BALANCE_RUNS");
    const long runs = text && *text ? std::strtol(text, nullptr, 10) : 0;
    return runs > 0 ? static_cast<int>(runs) : RUNS;
}

// The chance of `k` or more successes in `n` tries at rate `p`.
double ChanceOfAtLeast(int k, int n, double p) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return 1.0;
    double sum = 0.0;
    for (int i = k; i <= n; ++i)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + i * std::log(p) +
                        (n - i) * std::log1p(-p));
    return std::min(sum, 1.0);
}

// `count` of `n` is clearly more than `limit` (a share), not a lucky draw of a job at the limit.
bool ClearlyAbove(int count, int n, double limit) {
    return limit < 1.0 && ChanceOfAtLeast(count, n, limit) < SIGNIFICANCE;
}

// `count` of `n` is clearly less than `floor`.
bool ClearlyBelow(int count, int n, double floor) {
    return floor > 0.0 && 1.0 - ChanceOfAtLeast(count + 1, n, floor) < SIGNIFICANCE;
}

// Per dungeon and difficulty: each job's entries and clears, for the jobs that entered it often
// enough to count, with the median job's rate.
struct Cell {
    struct Job {
        JobCode Code;
        int Entries;
        int Cleared;
        double Rate() const { return static_cast<double>(Cleared) / Entries; }
    };
    std::vector<Job> Jobs;
    double Median = 0.0;
};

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
                    for (int i = 0; i < Runs(); ++i) {
                        RunSetup setup;
                        setup.Job = job;
                        setup.Start = start;
                        setup.Difficulty = difficulty;
                        setup.Seed = RunSeed(Seed(), job, start, i);
                        out.report.Add(simulator.PlayRun(setup));
                    }
        return out;
    }();
    return m;
}

std::string Table() {
    return "\nMeasured (" + std::to_string(Runs()) + " runs each, seed " + std::to_string(Seed()) + "):\n" +
           Bands().report.Table();
}

Cell MeasuredCell(DungeonCode dungeon, int difficulty) {
    Cell cell;
    for (JobCode job : Bands().jobs) {
        const GroupStats* g = Bands().report.Find(job, Bands().dungeons.front(), difficulty);
        const auto it = g->EnteredCleared.find(dungeon);
        if (it != g->EnteredCleared.end() && it->second.first >= MIN_ENTRIES)
            cell.Jobs.push_back({job, it->second.first, it->second.second});
    }
    if (cell.Jobs.empty()) return cell;
    std::vector<double> sorted;
    for (const auto& j : cell.Jobs) sorted.push_back(j.Rate());
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    cell.Median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    return cell;
}

TEST(BalanceBands, ADrawBreaksABandOnlyWhenAJobOnItsEdgeWouldRarelyDrawIt) {
    EXPECT_NEAR(ChanceOfAtLeast(3, 3, 0.5), 0.125, 1e-12);
    EXPECT_NEAR(ChanceOfAtLeast(1, 2, 0.5), 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(ChanceOfAtLeast(0, 10, 0.3), 1.0);
    EXPECT_DOUBLE_EQ(ChanceOfAtLeast(11, 10, 0.3), 0.0);
    // 5 of 8 against a limit of 15%: about 1 in 350 for a job at the limit.
    EXPECT_TRUE(ClearlyAbove(5, 8, 0.15));
    // 3 of 8 against the same limit happens one time in nine.
    EXPECT_FALSE(ClearlyAbove(3, 8, 0.15));
    // With many entries a few points over the limit are told apart.
    EXPECT_TRUE(ClearlyAbove(190, 1000, 0.15));
    EXPECT_FALSE(ClearlyAbove(160, 1000, 0.15));
    EXPECT_TRUE(ClearlyBelow(0, 40, 0.15));
    EXPECT_FALSE(ClearlyBelow(3, 40, 0.15));
    // A limit of 100 % or more, or a floor of nothing, cannot be crossed.
    EXPECT_FALSE(ClearlyAbove(10, 10, 1.2));
    EXPECT_FALSE(ClearlyBelow(0, 10, 0.0));
}

TEST(BalanceBands, FirstRunBlacksmithClearsThePlainInHalfTheRunsAndRarelyThreeDungeons) {
    ASSERT_TRUE(Bands().tables);
    const GroupStats* g = Bands().report.Find(JobCode::Blacksmith, DungeonCode::Plain, 0);
    ASSERT_NE(g, nullptr) << "the tables have no Blacksmith or no Plain";
    EXPECT_FALSE(ClearlyBelow(g->StartCleared, g->Runs, 0.5))
        << "band: first-run Blacksmith, lowest difficulty, clears Plain >= 50%: " << g->ClearRate() << Table();
    const int three = static_cast<int>(std::lround(g->ClearedAtLeast(3) * g->Runs));
    EXPECT_FALSE(ClearlyAbove(three, g->Runs, 0.15))
        << "band: ... clears three dungeons in <= 15% of runs: " << g->ClearedAtLeast(3) << Table();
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

TEST(BalanceBands, NoJobClearsADungeonFarMoreOrFarLessOftenThanTheMedianJob) {
    ASSERT_TRUE(Bands().tables);
    for (const auto& row : Bands().tables->DungeonData.DungeonList)
        for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty) {
            const Cell cell = MeasuredCell(row.Code, difficulty);
            // Below a tenth, rates are a handful of runs: the band speaks of shares, not of single runs.
            const double allowed = std::max(1.5 * cell.Median, 0.1);
            for (const auto& job : cell.Jobs)
                EXPECT_FALSE(ClearlyAbove(job.Cleared, job.Entries, allowed))
                    << "band: " << ToString(job.Code) << " clears " << ToString(row.Code) << " at difficulty "
                    << difficulty << " in " << job.Cleared << " of " << job.Entries
                    << " entries, more than 1.5x the median " << cell.Median << Table();
            // The weak side: half the median, or ten points under it where that is lower (so nothing is
            // asked below a median of a tenth), for the same handful of runs.
            const double floor = std::max(0.0, std::min(0.5 * cell.Median, cell.Median - 0.1));
            for (const auto& job : cell.Jobs)
                EXPECT_FALSE(ClearlyBelow(job.Cleared, job.Entries, floor))
                    << "band: " << ToString(job.Code) << " clears " << ToString(row.Code) << " at difficulty "
                    << difficulty << " in " << job.Cleared << " of " << job.Entries
                    << " entries, less than half the median " << cell.Median << Table();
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
        EXPECT_FALSE(ClearlyAbove(hungry, g.Runs, 0.25))
            << "band: starvation ends at most a quarter of the runs (" << ToString(g.Job) << ", " << g.Difficulty
            << "): " << hungry << " of " << g.Runs << Table();
    }
}

}  // namespace
