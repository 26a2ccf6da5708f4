// Boot to the title: what the game does besides the boot scene's fixed one-second wait.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchIsolation.h"
#include "engine/ads/Ads.h"
#include "engine/app/Presenter.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/scenes/GameApp.h"

namespace {

// Tables and pictures read and checked, as at every start.
void BM_BootLoadContent(benchmark::State& state) {
    bench::SceneGlobalsGuard guard;  // loading installs the tables and the pictures it read
    engine::Debug::SetConsoleEnabled(false);
    for (auto _ : state) {
        game::GameContent content;
        std::string error;
        if (!game::LoadGameContent(content, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(content.database.get());
    }
}
BENCHMARK(BM_BootLoadContent)->Unit(benchmark::kMillisecond);

// From the boot scene to the first drawn frame of the title: managers (the sound manager reads every
// clip), the title's objects, and the first frame with its glyphs. The one second of game time the boot
// scene waits is stepped through at once, so the figure is the boot's own work.
void BM_BootToFirstTitleFrame(benchmark::State& state) {
    bench::SceneGlobalsGuard guard;  // declared before the content, so it outlives what it resets
    engine::Debug::SetConsoleEnabled(false);
    engine::Platform::SetInternetReachableOverride(false);
    game::GameContent content;
    std::string error;
    if (!game::LoadGameContent(content, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto presenter = engine::Presenter::CreateHeadless(&error);
    for (auto _ : state) {
        engine::Prefs::UseMemoryBackend();
        engine::ads::MobileAds::Reset();
        engine::World world;
        game::RegisterGame(world, content, false);
        world.LoadSceneImmediately(game::ToString(game::SceneName::Load));
        int frames = 0;
        while (world.ActiveSceneName() != "Title" && frames < 600) {
            world.Frame(1.0 / 60.0);
            ++frames;
        }
        world.Frame(1.0 / 60.0);
        if (presenter) presenter->Render(world);
        world.Clear();
    }
    engine::Platform::SetInternetReachableOverride(std::nullopt);
}
BENCHMARK(BM_BootToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
