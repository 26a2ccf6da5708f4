// Per-frame cost of our own work in the live dungeon walk (director, scenery of one or two floors,
// status panel, layout, projection, sorting and draw lists), rasterizer excluded: the hero walks on
// floor after floor, turning at every junction, with the floors' events taken out of the way.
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
#include "game/dungeon/DungeonDirector.h"
#include "game/dungeon/DungeonScene.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/UiLayout.h"

namespace {

using namespace game;

// Keeps the walk going: no event, no food event, no end of the dungeon, no starvation.
void KeepWalking(TeamRecord& team) {
    for (auto& next : team.NextDungeonRecords) {
        next->Monsters.clear();
        next->QuestID.clear();
        next->NpcID = NpcCode::None;
    }
    team.RewardStatus.reset();
    team.Food = 100;
    team.FoodBag = 5;
    team.progress = 0;
}

// Frames of the walk: every run times exactly these, from the same seed and record, so the figure is
// the same whether the suite runs whole or filtered.
constexpr int WALK_FRAMES = 600;

// A fresh run at the dungeon's entrance with its scene loaded; null when the scene did not start.
DungeonDirector* StartWalk(engine::World& world, DatabaseOperator& database) {
    engine::Random::InitState(5);
    TeamRecord* team = &bench::NewBlacksmithRun(database);
    KeepWalking(*team);
    world.LoadSceneImmediately(ToString(SceneName::Dungeon));
    world.Step(1);
    return DungeonDirector::Instance;
}

void BM_DungeonWalk(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    bench::SceneGlobalsGuard guard;
    engine::SpriteAtlas atlas;
    engine::World world;
    engine::FrameBuilder builder;
    engine::DrawList list;
    engine::Debug::SetConsoleEnabled(false);
    std::shared_ptr<DatabaseOperator> database;
    if (!bench::InstallShippedScene(state, world, atlas, database, bench::Panels::Without)) return;
    RegisterDungeonScene(world);
    DungeonDirector* director = StartWalk(world, *database);
    if (!director) {
        state.SkipWithError("the dungeon did not start");
        return;
    }
    int turns = 0;
    double triangles = 0, faces = 0, laidOut = 0;
    for (auto _ : state) {
        if (director->moveMode == 0 || director->moveMode == 2) {
            state.PauseTiming();
            if (director->moveMode == 0) {
                KeepWalking(*GameManager::TeamRecord());
                director->ButtonMove();
            } else if (director->moveMode == 2) {
                director->ButtonTurn(turns++ % 2);
            }
            state.ResumeTiming();
        }
        world.Step(1);
        builder.Build(world, list);
        benchmark::DoNotOptimize(list.vertices().data());
        triangles += list.TriangleCount();
        faces += builder.scenePass().stats().faces;
        laidOut += builder.uiPass().laidOut().total();
    }
    // Per frame, over the whole run.
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    state.counters["faces"] = benchmark::Counter(faces, benchmark::Counter::kAvgIterations);
    state.counters["turns"] = turns;
    state.counters["laidOut"] = benchmark::Counter(laidOut, benchmark::Counter::kAvgIterations);
    world.Clear();
}
BENCHMARK(BM_DungeonWalk)->Unit(benchmark::kMicrosecond)->Iterations(WALK_FRAMES);

}  // namespace
