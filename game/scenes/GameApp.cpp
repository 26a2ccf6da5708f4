/*
 * Takes the program from the command line to the first scene. RunGame declares the options and
 * hands the application a start callback; StartGame then loads the content, applies the save and
 * service options, registers everything and opens the Load scene. The order matters: registration
 * reads the loaded content, and a scene has to be registered before it can be loaded. A failed
 * step prints its reason and makes the callback quit with status 1.
 */
#include "game/scenes/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"
#include "game/battle/SkillDirector.h"
#include "game/cloud/NetworkController.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/CatalogueTemplates.h"
#include "game/scenes/InvariantWatch.h"
#include "game/scenes/ManagerTemplates.h"
#include "game/scenes/SaveImport.h"
#include "game/scenes/SceneRegistry.h"

namespace game {

namespace {
// Designer content is read from the source tree; generated art and sound from the build tree.
const std::string CONTENT_DIR = ASSETS_DIR;
const std::string GENERATED_DIR = GENERATED_ASSETS_DIR;

bool StartGame(engine::Application& app) {
    // Static because SetCurrent is given raw pointers to what it owns, so the tables and the atlas
    // must outlive this call.
    static GameContent content;
    std::string error;
    if (!LoadGameContent(content, &error)) {
        // The message already ends in a newline, unlike the import error below.
        std::fprintf(stderr, "%s", error.c_str());
        return false;
    }
    if (app.commandLine().Has("save")) {
        if (!ImportSaveFile(engine::Application::CallerPath(app.commandLine().Get("save")), &error)) {
            std::fprintf(stderr, "--save: %s; nothing was imported.\n", error.c_str());
            return false;
        }
    }
    if (app.commandLine().Has("service")) {
        std::string url = app.commandLine().Get("service");
        // rfind with position 0 can only match at the start, so this is a prefix test. It also
        // guarantees a non-empty string for back() below.
        if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
            std::fprintf(stderr, "--service: '%s' is not an http:// or https:// address.\n", url.c_str());
            return false;
        }
        if (url.back() != '/') url += '/';
        // One address for both builds, so a release game can try a service of its own.
        NetworkController::ProductionHost = url;
        NetworkController::LocalHost = url;
    }
    RegisterGame(app.world(), content, app.commandLine().Has("autoplay"));
    if (app.commandLine().Has("check-invariants")) CreateInvariantWatch();
    app.world().LoadSceneImmediately(ToString(SceneName::Load));
    return true;
}
}  // namespace

std::string ContentDir() {
    return CONTENT_DIR;
}
std::string GeneratedDir() {
    return GENERATED_DIR;
}

// Both parts are loaded into locals first and handed over only when both succeed, so a bad atlas
// leaves the caller's content as it was. The error pointer may be null.
bool LoadGameContent(GameContent& content, std::string* error) {
    std::vector<std::string> problems;
    std::shared_ptr<DatabaseOperator> database = DatabaseOperator::LoadFrom(CONTENT_DIR, problems);
    if (!database) {
        std::string text =
            "The game content in " + CONTENT_DIR + " has problems and the game cannot start:\n";
        for (const std::string& problem : problems) text += "  " + problem + "\n";
        if (error) *error = text;
        return false;
    }
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    std::string why;
    if (!atlas->Load(GENERATED_DIR + "/art/sprites.json", &why)) {
        if (error) *error = "The game's pictures cannot be loaded: " + why + "\n";
        return false;
    }
    content.database = std::move(database);
    content.atlas = std::move(atlas);
    DatabaseOperator::SetCurrent(content.database.get());
    engine::SpriteAtlas::SetCurrent(content.atlas.get());
    return true;
}

void RegisterGame(engine::World& world, const GameContent& content, bool autoplay) {
    // Card faces in the preparation and the town show powers before any scene has a skill engine;
    // said here rather than left to a static initialiser's order.
    SkillDirector::InstallFormulas();
    RegisterCatalogueTemplates(content.database->PrefabData, CONTENT_DIR);
    // RegisterManagerTemplates returns the template list that the boot scene later gives to its
    // LoadManager.
    RegisterBootScene(world, RegisterManagerTemplates(content.database, GENERATED_DIR + "/audio"));
    RegisterGameScenes(world, {autoplay});
}

int RunGame(int argc, const char* const* argv) {
    engine::Application app("anvildeep");
    app.commandLine().Add({"save", "FILE", "import a save document into the store before the game boots"});
    app.commandLine().Add({"autoplay", "", "a bot presses through the title and plays the battles"});
    app.commandLine().Add({"service", "URL", "move saves through the cloud service at URL (./serve: http://127.0.0.1:8731/)"});
    // A developer's soak switch; release builds do not offer it.
    if (engine::Debug::IsDebugBuild())
        app.commandLine().Add({"check-invariants", "", "check the run's rules every frame and abort on a broken one"});
    // The options must be declared before Run is given the arguments. StartGame is called from the
    // callback because it needs the application's world and its parsed options.
    return app.Run(argc, argv, [](engine::Application& application) {
        if (application.settings().demo) return;  // the engine showcase replaces the game
        if (!StartGame(application)) application.Quit(1);
    });
}

}  // namespace game
