// How long the art build takes on the shipped sources: it runs on every build that touches art.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "ArtBuild.h"
#include "ContactSheet.h"

namespace {

const std::string ART_DIR = ART_BENCH_SOURCE_DIR;

// Each pass builds a new ArtBuild, so nothing loaded by the pass before shortens the next.
void BM_ArtLoad(benchmark::State& state) {
    for (auto _ : state) {
        artbuild::ArtBuild build;
        if (!build.Load(ART_DIR)) state.SkipWithError("the shipped art does not load");
        benchmark::DoNotOptimize(build.Sprites().size());
    }
}
BENCHMARK(BM_ArtLoad)->Unit(benchmark::kMillisecond);

void BM_ArtLoadAndWrite(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder. Removal comes
    // after the loop, so its cost is not timed and later passes write over the first one's output.
    const auto out = std::filesystem::temp_directory_path() / ("art_bench_out_" + std::to_string(::getpid()));
    for (auto _ : state) {
        artbuild::ArtBuild build;
        if (!build.Load(ART_DIR) || !build.Write(out.string())) state.SkipWithError("the art build failed");
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ArtLoadAndWrite)->Unit(benchmark::kMillisecond);

void BM_ContactSheet(benchmark::State& state) {
    // Loaded once outside the loop, so only Render is timed; after a failed load the loop makes no
    // passes.
    artbuild::ArtBuild build;
    if (!build.Load(ART_DIR)) state.SkipWithError("the shipped art does not load");
    for (auto _ : state) benchmark::DoNotOptimize(artbuild::ContactSheet::Render(build.Sprites()).width());
}
BENCHMARK(BM_ContactSheet)->Unit(benchmark::kMillisecond);

}  // namespace
