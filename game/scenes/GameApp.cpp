#include "game/scenes/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/ManagerTemplates.h"
#include "game/scenes/SaveImport.h"
#include "game/scenes/SceneRegistry.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {
// Designer content is read from the source tree; generated art and sound from the build tree.
const std::string CONTENT_DIR = ASSETS_DIR;
const std::string GENERATED_DIR = GENERATED_ASSETS_DIR;

bool StartGame(engine::Application& app) {
    std::vector<std::string> problems;
    std::shared_ptr<DatabaseOperator> database = DatabaseOperator::LoadFrom(CONTENT_DIR, problems);
    if (!database) {
        std::fprintf(stderr, "The game content in %s has problems and the game cannot start:\n", CONTENT_DIR.c_str());
        for (const std::string& problem : problems) std::fprintf(stderr, "  %s\n", problem.c_str());
        return false;
    }
    DatabaseOperator::SetCurrent(database.get());

    static engine::SpriteAtlas atlas;
    std::string error;
    if (!atlas.Load(GENERATED_DIR + "/art/sprites.json", &error)) {
        std::fprintf(stderr, "The game's pictures cannot be loaded: %s\n", error.c_str());
        return false;
    }
    engine::SpriteAtlas::SetCurrent(&atlas);

    if (app.commandLine().Has("save")) {
        if (!ImportSaveFile(app.commandLine().Get("save"), &error)) {
            std::fprintf(stderr, "--save: %s; nothing was imported.\n", error.c_str());
            return false;
        }
    }

    RegisterUiPrefabs(database->PrefabData, CONTENT_DIR);
    engine::World& world = app.world();
    RegisterBootScene(world, RegisterManagerTemplates(database, GENERATED_DIR + "/audio"));
    RegisterGameScenes(world, {app.commandLine().Has("autoplay")});
    world.LoadSceneImmediately(ToString(SceneName::Load));
    return true;
}
}  // namespace

int RunGame(int argc, const char* const* argv) {
    engine::Application app("anvildeep");
    app.commandLine().Add({"save", "FILE", "import a save document into the store before the game boots"});
    app.commandLine().Add({"autoplay", "", "a bot presses through the title and plays the battles"});
    return app.Run(argc, argv, [](engine::Application& application) {
        if (application.settings().demo) return;  // the engine showcase replaces the game
        if (!StartGame(application)) application.Quit(1);
    });
}

}  // namespace game
