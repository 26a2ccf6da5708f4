// Start-up cost of the designer tables: reading and checking every content file, and the lookups
// that run most often.
#include <benchmark/benchmark.h>

#include "game/data/ContentValidator.h"
#include "game/data/DatabaseOperator.h"

namespace {

// Times three separate costs of the content tables: loading them from disk, validating loaded
// tables, and finding one skill by its ID. The load benchmark reads the files again in every
// iteration, while the other two load once before their timed loop, so disk reading stays out of
// their figures.
void BM_LoadAssets(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> problems;
        auto db = game::DatabaseOperator::LoadFrom(CONTENT_BENCH_ASSETS_DIR, problems);
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond);

void BM_ValidateWholeGame(benchmark::State& state) {
    std::vector<std::string> problems;
    auto db = game::DatabaseOperator::LoadFrom(CONTENT_BENCH_ASSETS_DIR, problems);
    for (auto _ : state) {
        std::vector<std::string> found;
        game::ContentValidator::CheckWholeGame(*db, found);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ValidateWholeGame)->Unit(benchmark::kMicrosecond);

void BM_SkillLookupLastRow(benchmark::State& state) {
    std::vector<std::string> problems;
    auto db = game::DatabaseOperator::LoadFrom(CONTENT_BENCH_ASSETS_DIR, problems);
    const auto all = db->SkillData.GetAllSkillParamList();
    // The key is copied out before timing, so the loop measures the lookup alone. back() needs at
    // least one skill row.
    const std::string last = all.back()->ID;
    for (auto _ : state) benchmark::DoNotOptimize(db->SkillData.GetSkillParams(last));
}
BENCHMARK(BM_SkillLookupLastRow);

}  // namespace
