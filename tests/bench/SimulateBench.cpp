// How many battles the balance simulator plays per second of one core, on the shipped content: whole
// runs (walk, events, rewards, town) with their battles, counted as battles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/data/ContentLoader.h"
#include "game/data/DatabaseOperator.h"
#include "tools/simulate/RunSimulator.h"
#include "tools/simulate/SimOptions.h"

namespace {

void BM_SimulatedRuns(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    std::vector<std::string> problems;
    std::shared_ptr<game::DatabaseOperator> tables = game::ContentLoader::Load(SIMULATE_BENCH_ASSETS_DIR, problems);
    if (!tables) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    const auto job = static_cast<game::JobCode>(state.range(0));
    if (!tables->JobData.GetJobParams(job)) {
        state.SkipWithError("the tables have no such job");
        return;
    }
    sim::RunSimulator simulator(tables, sim::RunSimulator::ReadFoodGains(SIMULATE_BENCH_ASSETS_DIR));
    int64_t battles = 0, turns = 0, index = 0;
    for (auto _ : state) {
        sim::RunSetup setup;
        setup.Job = job;
        setup.Seed = sim::RunSeed(7, job, game::DungeonCode::Plain, static_cast<int>(index++));
        const sim::RunLog run = simulator.PlayRun(setup);
        battles += static_cast<int64_t>(run.Battles.size());
        for (const auto& b : run.Battles) turns += b.Turns;
        benchmark::DoNotOptimize(run.Fame);
    }
    state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
    state.counters["battles_per_run"] =
        benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kAvgIterations);
    state.counters["turns_per_battle"] = battles ? static_cast<double>(turns) / static_cast<double>(battles) : 0.0;
}
// By job code: the Blacksmith, the first job every player has.
BENCHMARK(BM_SimulatedRuns)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
