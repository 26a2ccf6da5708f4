/*
 * Loads the generated sprite index and the asset tables and makes them current for the test
 * fixtures. The tables are read first, so a failure there returns before any global is changed.
 */
#include "ShippedAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/CatalogueTemplates.h"
#include "game/ui/UiLayout.h"

namespace game::scenario {

engine::SpriteAtlas& Atlas() {
    static engine::SpriteAtlas atlas;
    // ADD_FAILURE does not stop the test, so callers still get the atlas back when loading failed.
    static bool loaded = [] {
        std::string error;
        bool ok = atlas.Load(std::string(GENERATED_ASSETS_DIR) + "/art/sprites.json", &error);
        if (!ok) ADD_FAILURE() << "art: " << error;
        return ok;
    }();
    (void)loaded;
    return atlas;
}

std::shared_ptr<DatabaseOperator> InstallShippedContent() {
    std::vector<std::string> problems;
    std::shared_ptr<DatabaseOperator> database = DatabaseOperator::LoadFrom(ASSETS_DIR, problems);
    if (!database) {
        ADD_FAILURE() << "content: " << (problems.empty() ? "" : problems.front());
        return nullptr;
    }
    // Registered as a plain pointer: the caller must hold the returned shared_ptr until it sets
    // the current database back to null.
    DatabaseOperator::SetCurrent(database.get());
    engine::SpriteAtlas::SetCurrent(&Atlas());
    UiLayout::Load(std::string(ASSETS_DIR) + "/ui", nullptr);
    RegisterCatalogueTemplates(database->PrefabData, ASSETS_DIR);
    return database;
}

}  // namespace game::scenario
