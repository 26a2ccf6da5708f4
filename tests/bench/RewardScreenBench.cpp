// Per-frame cost of our own work on the busiest reward screen (three cards on offer over the dungeon's
// scenery, with the status panel), rasterizer excluded: what the player sees after a won battle.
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
#include "game/dungeon/DungeonScene.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/RewardStatus.h"
#include "game/records/TeamRecord.h"
#include "game/ui/CanvasRewardController.h"

namespace {

using namespace game;

void BM_RewardScreen(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    bench::SceneGlobalsGuard guard;
    engine::SpriteAtlas atlas;
    engine::World world;
    engine::FrameBuilder builder;
    engine::DrawList list;
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(5);
    std::shared_ptr<DatabaseOperator> database;
    if (!bench::InstallShippedScene(state, world, atlas, database, bench::Panels::WithCatalogue)) return;
    TeamRecord* team = &bench::NewBlacksmithRun(*database);
    // A won battle's cards, and nothing before them, so the panel opens straight on the card row.
    team->DungeonRecord->SetNormalBattle(nullptr);
    auto reward = std::make_shared<RewardStatus>();
    reward->Skills = team->DungeonRecord->RewardStatus->Skills;
    reward->IsSkillPassable = true;
    team->RewardStatus = reward;
    team->DungeonRecord->Monsters.clear();
    team->TeamStatus = TeamStatusCode::Dungeon;
    RegisterDungeonScene(world);
    world.LoadSceneImmediately(ToString(SceneName::Dungeon));
    world.RunFor(2.0);  // past the curtain and the panel's entrance
    auto* panel = world.FindObjectOfType<CanvasRewardController>();
    if (!panel || panel->IsClosed() || panel->CurrentCode() != CanvasRewardController::RewardCode::Skill) {
        state.SkipWithError("the card reward did not open");
        return;
    }
    for (auto _ : state) {
        world.Step(1);
        builder.Build(world, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = list.TriangleCount();
    state.counters["graphics"] = builder.uiPass().graphicsDrawn();
    state.counters["cards"] = static_cast<double>(reward->Skills.size());
    world.Clear();
}
BENCHMARK(BM_RewardScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
