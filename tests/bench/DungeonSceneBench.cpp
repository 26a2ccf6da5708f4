// Per-frame cost of our own work in the live dungeon walk (director, scenery of one or two floors,
// status panel, layout, projection, sorting and draw lists), rasterizer excluded: the hero walks on
// floor after floor, turning at every junction, with the floors' events taken out of the way.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchIsolation.h"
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

void BM_DungeonWalk(benchmark::State& state) {
    if (!bench::StartsClean(state)) return;
    bench::SceneGlobalsGuard guard;
    engine::SpriteAtlas atlas;
    engine::World world;
    engine::FrameBuilder builder;
    engine::DrawList list;
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(5);
    std::vector<std::string> problems;
    std::shared_ptr<DatabaseOperator> database = DatabaseOperator::LoadFrom(BATTLE_BENCH_ASSETS_DIR, problems);
    std::string error;
    if (!database || !atlas.Load(std::string(BATTLE_BENCH_GENERATED_DIR) + "/art/sprites.json", &error)) {
        state.SkipWithError("content or art missing");
        return;
    }
    DatabaseOperator::SetCurrent(database.get());
    engine::SpriteAtlas::SetCurrent(&atlas);
    UiLayout::Load(std::string(BATTLE_BENCH_ASSETS_DIR) + "/ui", nullptr);
    auto* manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->SetDatabase(database);
    GameManager::SetGameRecord(std::make_shared<GameRecord>());
    TeamRecord* team = GameManager::TeamRecord();
    team->Init();
    for (const std::string& id : database->JobData.GetJobParams(JobCode::Blacksmith)->Skills)
        team->HeroRecord->DeckRecord().AddSkillList(DeckRecord::DeckType::Normal,
                                                    std::make_shared<SkillRecord>(id, 1, 0, 0), 1, false);
    team->SetStartDungeon(DungeonCode::Plain);
    KeepWalking(*team);
    RegisterDungeonScene(world);
    world.LoadSceneImmediately(ToString(SceneName::Dungeon));
    world.Step(1);
    DungeonDirector* director = DungeonDirector::Instance;
    if (!director) {
        state.SkipWithError("the dungeon did not start");
        return;
    }
    int turns = 0;
    for (auto _ : state) {
        if (director->moveMode == 0 || director->moveMode == 2) {
            state.PauseTiming();
            if (director->moveMode == 0) {
                KeepWalking(*team);
                director->ButtonMove();
            } else {
                director->ButtonTurn(turns++ % 2);
            }
            state.ResumeTiming();
        }
        world.Step(1);
        builder.Build(world, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["triangles"] = list.TriangleCount();
    state.counters["turns"] = turns;
    world.Clear();
    DatabaseOperator::SetCurrent(nullptr);
}
BENCHMARK(BM_DungeonWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
