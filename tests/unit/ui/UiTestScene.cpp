/*
 * Builds the scene that UI tests run in and takes it down again. The constructor redirects global
 * services (audio, preferences, logging, layout, sprite atlas), then creates a game manager with a
 * table of shipped labels. LoadShippedRun can swap in the full tables and a save. Much of this
 * state is process-wide, so the destructor resets it for the next scene.
 */
#include "UiTestScene.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "game/audio_ads/SoundManager.h"
#include "game/data/MasterDataHooks.h"
#include "game/data/PrefabData.h"
#include "game/ui/UiLayout.h"

namespace uitest {

std::vector<game::LocalizeParams> ShippedUiLabels() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../assets/text/ui.json");
    // Parsing without exceptions turns bad or missing input into a value that is not an array,
    // which ends as an empty list below.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<game::LocalizeParams> rows;
    if (!doc.is_array()) return rows;
    for (const auto& r : doc) {
        game::LocalizeParams p;
        p.ID = r.value("ID", "");
        p.Localizes = {r["Localizes"].value("ja", ""), r["Localizes"].value("en", "")};
        rows.push_back(p);
    }
    return rows;
}

// The driver works on this scene's world and events, which are declared before it and so are
// constructed first.
UiTestScene::UiTestScene() : events(world), driver(world, events) {
    engine::AudioSystem::Open(true);
    engine::Prefs::UseMemoryBackend();
    engine::Debug::SetConsoleEnabled(false);
    // The callback captures this, so it must be removed before the scene is gone.
    listener =
        engine::Debug::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t != engine::LogType::Log) warnings.push_back(m);
        });
    game::UiLayout::Clear();
    std::string error;
    game::UiLayout::Load(std::string(TEST_SOURCE_DIR) + "/../assets/ui", &error);
    // A layout problem is stored as a warning, so construction goes on and the test can report it.
    if (!error.empty()) warnings.push_back(error);
    hasArt = atlas.Load(std::string(GENERATED_ASSETS_DIR) + "/art/sprites.json", nullptr);
    // The global pointer refers to a member of this scene, which is why the destructor sets it
    // back to null.
    engine::SpriteAtlas::SetCurrent(hasArt ? &atlas : nullptr);

    database = std::make_shared<game::DatabaseOperator>();
    database->LocalizeData.UILocalizeList = ShippedUiLabels();
    database->PrefabData.ResultPrefab = "ResultPanel";
    manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    manager->SetDatabase(database);
    manager->SystemJapanese = language == 0;
    // The shipped clips when they are built; the sources keep their state on the silent backend.
    game::SoundManager::Create(std::string(GENERATED_ASSETS_DIR) + "/audio");
    world.Step(1);
}

void UiTestScene::SetLanguage(int no) {
    language = no;
    manager->SystemJapanese = no == 0;
}

// Order matters: the tables are set before LoadData reads the save, and the save text is first put
// into the preferences under the key LoadData uses. An empty result means success.
std::string UiTestScene::LoadShippedRun(const std::string& saveFile) {
    std::vector<std::string> problems;
    auto loaded = game::DatabaseOperator::LoadFrom(std::string(TEST_SOURCE_DIR) + "/../assets", problems);
    if (!loaded) return problems.empty() ? std::string("the shipped tables did not load") : problems.front();
    database = std::shared_ptr<game::DatabaseOperator>(std::move(loaded));
    manager->SetDatabase(database);
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/saves/" + saveFile);
    std::stringstream text;
    text << in.rdbuf();
    // A file that can't be opened and an empty one both give empty text and the same message.
    if (text.str().empty()) return "no save " + saveFile;
    engine::Prefs::SetString(game::GameManager::SaveKey(), text.str());
    manager->LoadData();
    return game::GameManager::HeroRecord() ? std::string() : "the save has no hero";
}

UiTestScene::~UiTestScene() {
    // The managers are destroyed and the world stepped while the database and hooks are still in
    // place; those are cleared afterwards.
    for (auto* o : {engine::GameObject::Find("GameManager"), engine::GameObject::Find("SoundManager")})
        if (o) engine::GameObject::Destroy(o);
    world.Step(1);
    engine::Debug::RemoveListener(listener);
    engine::Debug::SetConsoleEnabled(true);
    engine::SpriteAtlas::SetCurrent(nullptr);
    game::PrefabData::ClearTemplates();
    game::DatabaseOperator::SetCurrent(nullptr);
    game::MasterDataHooks::Reset();
    engine::Prefs::UseMemoryBackend();
}

}  // namespace uitest
