// Per-frame cost of our own work in the live battle scene (director, card views, monster pictures,
// skill engine, backdrop, layout, projection, sorting and draw lists), rasterizer excluded: a field of
// four Plain monsters with a dealt hand, and the same field while the monsters act.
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
#include "engine/ui/UiPass.h"
#include "game/battle/BattleDirector.h"
#include "game/battle/BattleScene.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/UiLayout.h"

namespace {

using namespace game;

struct BattleBench {
    bench::SceneGlobalsGuard guard;  // first, so it runs after everything below is gone
    engine::World world;
    engine::FrameBuilder builder;
    engine::DrawList list;
    std::shared_ptr<DatabaseOperator> database;
    engine::SpriteAtlas atlas;
    bool ready = false;
};

std::unique_ptr<BattleBench> MakeBattle(benchmark::State& state) {
    auto b = std::make_unique<BattleBench>();
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(5);
    if (!bench::InstallShippedScene(state, b->world, b->atlas, b->database, bench::Panels::Without)) return b;
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    UnitRecord& hero = *team->HeroRecord;
    hero.Init();
    for (const std::string& id : b->database->JobData.GetJobParams(JobCode::Blacksmith)->Skills)
        hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Normal,
                                       std::make_shared<SkillRecord>(id, 1, 0, 0), 1, false);
    team->SetStartDungeon(DungeonCode::Plain);
    const std::vector<std::string> field = {"FieldSlime", "HornedRabbit", "Crow", "WildBoar"};
    team->DungeonRecord->SetNormalBattle(&field);
    hero.InitBattle(static_cast<int>(field.size()));
    RegisterBattleScene(b->world);
    b->world.LoadSceneImmediately(ToString(SceneName::Battle));
    b->world.RunFor(1.0);  // the hand is dealt
    b->ready = BattleDirector::Instance && !BattleDirector::Instance->ButtonCards.empty();
    if (!b->ready) state.SkipWithError("the battle did not start");
    return b;
}

void Frame(BattleBench& b) {
    b.world.Step(1);
    b.builder.Build(b.world, b.list);
    benchmark::DoNotOptimize(b.list.vertices().data());
}

void BM_BattleSceneHeroTurn(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    auto b = MakeBattle(state);
    if (!b->ready) return;
    for (auto _ : state) Frame(*b);
    state.counters["triangles"] = b->list.TriangleCount();
    // What the last frame had to lay out again: rectangles, groups and texts together.
    state.counters["laidOut"] = b->builder.uiPass().laidOut().total();
    b->world.Clear();
}
BENCHMARK(BM_BattleSceneHeroTurn)->Unit(benchmark::kMicrosecond);

// The UI pass alone over the hero's turn as it stands between two taps: layout, pointer targets and
// the canvas draw list, with nothing on screen changing.
void BM_BattleSceneUiPass(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    auto b = MakeBattle(state);
    if (!b->ready) return;
    Frame(*b);
    engine::UiPass pass;
    for (auto _ : state) {
        b->list.Clear();
        pass.Build(b->world, b->list);
        benchmark::DoNotOptimize(b->list.vertices().data());
    }
    state.counters["graphics"] = pass.graphicsDrawn();
    b->world.Clear();
}
BENCHMARK(BM_BattleSceneUiPass)->Unit(benchmark::kMicrosecond);

// What a press costs before the event system hit-tests: the layout and pointer targets of the same
// unchanged screen, without drawing.
void BM_BattleScenePressLayout(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    auto b = MakeBattle(state);
    if (!b->ready) return;
    Frame(*b);
    engine::UiPass pass;
    for (auto _ : state) {
        pass.Layout(b->world);
        benchmark::DoNotOptimize(pass.hits().data());
    }
    state.counters["targets"] = static_cast<double>(pass.hits().size());
    b->world.Clear();
}
BENCHMARK(BM_BattleScenePressLayout)->Unit(benchmark::kMicrosecond);

// The monsters' turn with effects and numbers on screen; the hero cannot fall, so it runs on.
void BM_BattleSceneMonsterTurn(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    auto b = MakeBattle(state);
    if (!b->ready) return;
    for (auto _ : state) {
        if (BattleDirector::Instance->IsHeroCommand()) {
            state.PauseTiming();
            GameManager::HeroRecord()->SetLP(GameManager::HeroRecord()->GetMaxLP());
            GameManager::TeamRecord()->Food = 100;
            BattleDirector::Instance->ButtonEndTurn();
            state.ResumeTiming();
        }
        Frame(*b);
    }
    b->world.Clear();
}
BENCHMARK(BM_BattleSceneMonsterTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
