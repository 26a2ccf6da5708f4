// Per-frame cost of our own work on the town screen (director, service buttons, status bar, layout and
// draw lists), rasterizer excluded: a hero with money standing in town after a few dungeons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchIsolation.h"
#include "ShippedScene.h"
#include "engine/app/FrameBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/records/GameRecord.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/town/TownDirector.h"
#include "game/town/TownScene.h"
#include "game/ui/UiLayout.h"

namespace {

using namespace game;

// Times one world step and the rebuilding of its draw list with the town scene open. Everything
// before the loop is untimed setup: the shipped scene is installed, the team gets its cards and
// money, and the town is loaded and run for a second of game time. The builder and the list live
// outside the loop and are reused by every frame.
void BM_TownScreen(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    // Declared before the atlas, the database and the world, so it is destroyed after them, on the
    // early returns as well.
    bench::SceneGlobalsGuard guard;
    engine::SpriteAtlas atlas;
    std::shared_ptr<DatabaseOperator> database;
    engine::World world;
    engine::FrameBuilder builder;
    engine::DrawList list;
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(5);
    if (!bench::InstallShippedScene(state, world, atlas, database, bench::Panels::WithCatalogue)) return;
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    GameManager::GameRecord()->TutorialNo = -1;  // declined: the town opens without it
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    team->HeroRecord->Init();
    for (const std::string& id : database->JobData.GetJobParams(JobCode::Blacksmith)->Skills)
        team->HeroRecord->DeckRecord().AddSkillList(DeckRecord::DeckType::Normal,
                                                    std::make_shared<SkillRecord>(id, 1, 0, 0), 1, false);
    team->AddMoney(5000);
    team->RewardStatus.reset();
    team->TeamStatus = TeamStatusCode::Town;
    RegisterTownScene(world);
    world.LoadSceneImmediately(ToString(SceneName::Town));
    world.RunFor(1.0);  // past the curtain and the buttons' entrance
    // Without this check a failed load would still give a figure, but for a screen without the
    // town.
    if (!TownDirector::Instance) {
        state.SkipWithError("the town did not open");
        return;
    }
    for (auto _ : state) {
        // The step comes first, so the list is built from the state that this frame produced.
        world.Step(1);
        builder.Build(world, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // These three are plain values read after the loop, so they describe the last frame built and
    // are not averages.
    state.counters["triangles"] = list.TriangleCount();
    state.counters["graphics"] = builder.uiPass().graphicsDrawn();
    state.counters["laidOut"] = builder.uiPass().laidOut().total();
    world.Clear();
}
BENCHMARK(BM_TownScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
