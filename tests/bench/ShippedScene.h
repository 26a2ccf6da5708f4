// The shipped tables, art and layout that every scene benchmark installs before it builds a scene.
#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/records/GameRecord.h"
#include "game/records/TeamRecord.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/ui/UiLayout.h"

namespace bench {

enum class Panels { Without, WithCatalogue };

/// Loads the shipped content into `database` and `atlas`, makes them current, loads the layout values
/// and puts a game manager into `world`; with `Panels::WithCatalogue` the catalogue's panels (rewards,
/// dialogs) can be built too. False, with the benchmark marked failed, when content or art is missing.
inline bool InstallShippedScene(benchmark::State& state, engine::World& world, engine::SpriteAtlas& atlas,
                                std::shared_ptr<game::DatabaseOperator>& database, Panels panels) {
    std::vector<std::string> problems;
    database = game::DatabaseOperator::LoadFrom(BATTLE_BENCH_ASSETS_DIR, problems);
    std::string error;
    if (!database || !atlas.Load(std::string(BATTLE_BENCH_GENERATED_DIR) + "/art/sprites.json", &error)) {
        state.SkipWithError("content or art missing");
        return false;
    }
    game::DatabaseOperator::SetCurrent(database.get());
    engine::SpriteAtlas::SetCurrent(&atlas);
    game::UiLayout::Load(std::string(BATTLE_BENCH_ASSETS_DIR) + "/ui", nullptr);
    if (panels == Panels::WithCatalogue) game::RegisterCatalogueTemplates(database->PrefabData, BATTLE_BENCH_ASSETS_DIR);
    world.CreateObject("GameManager")->AddComponent<game::GameManager>()->SetDatabase(database);
    return true;
}

/// A new run of a Blacksmith with its starting deck, about to enter the Plain.
inline game::TeamRecord& NewBlacksmithRun(const game::DatabaseOperator& database) {
    game::GameManager::SetGameRecord(std::make_shared<game::GameRecord>());
    game::TeamRecord& team = *game::GameManager::TeamRecord();
    team.Init();
    for (const std::string& id : database.JobData.GetJobParams(game::JobCode::Blacksmith)->Skills)
        team.HeroRecord->DeckRecord().AddSkillList(game::DeckRecord::DeckType::Normal,
                                                   std::make_shared<game::SkillRecord>(id, 1, 0, 0), 1, false);
    team.SetStartDungeon(game::DungeonCode::Plain);
    return team;
}

}  // namespace bench
