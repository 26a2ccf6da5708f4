/*
 * Boots the game from a coroutine: it waits, builds each manager through its registered template,
 * then starts the ads and asks for the title scene.
 */
#include "game/scenes/LoadManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/data/PrefabData.h"

namespace game {

void LoadManager::Start() {
    // A release build neither prints nor captures the game's own log.
    if (!engine::Debug::IsDebugBuild()) engine::Debug::SetLogEnabled(false);
    StartRoutine(Loading());
}

void LoadManager::Update() {
    if (engine::Debug::IsDebugBuild() && _log) _log->SetText(GameManager::GetLog());
}

engine::Routine LoadManager::Loading() {
    co_await engine::WaitSeconds(1.0);
    for (const std::string& name : ManagerPrefabs) {
        // Waiting before each creation spreads the managers over separate frames; the title is
        // requested in the same frame as the last one.
        co_await engine::NextFrame();
        PrefabFactory factory = PrefabData::GetTemplate(name);
        if (!factory) {
            engine::Debug::LogError("The manager template \"" + name + "\" is not registered.");
            continue;
        }
        factory(nullptr);
        engine::Debug::Log(name + " is loaded.");
    }
    // Has to follow the loop, as the ads manager comes from one of the templates.
    if (AdsManager* ads = AdsManager::Instance()) ads->StartAdsManager();
    GameManager::LoadScene(SceneName::Title);
}

}  // namespace game
