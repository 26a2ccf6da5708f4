/*
 * Binds four names to factory functions that build the persistent managers, and returns the names
 * for the boot to walk through. No manager is built during registration: the lambdas run later and
 * keep their own copies of the catalogue pointer and the clip path.
 */
#include "game/scenes/ManagerTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/io/Platform.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/scenes/InfoWindowView.h"
#include "game/scenes/GameSceneStage.h"

namespace game {

std::vector<std::string> RegisterManagerTemplates(std::shared_ptr<DatabaseOperator> database,
                                                  std::string audioDir) {
    PrefabData::RegisterTemplate("GameManager", [database](engine::Transform* parent) {
        engine::GameObject* o = engine::GameObject::Create("GameManager", parent);
        auto* manager = o->AddComponent<GameManager>();
        // The object may already be destroyed once the component has been added; it then gets
        // neither catalogue nor stage.
        if (!o->IsDestroyed()) {
            manager->SetDatabase(database);
            manager->SetStage(std::make_unique<GameSceneStage>());
        }
        return o;
    });
    // The parent is ignored, and a sound manager that could not be created yields null.
    PrefabData::RegisterTemplate("SoundManager", [audioDir](engine::Transform*) {
        SoundManager* sound = SoundManager::Create(audioDir);
        return sound ? &sound->gameObject() : nullptr;
    });
    PrefabData::RegisterTemplate("AdsManager", [](engine::Transform* parent) {
        engine::GameObject* o = engine::GameObject::Create("AdsManager", parent);
        o->AddComponent<AdsManager>();
        return o;
    });
    PrefabData::RegisterTemplate("InfoManager",
                                 [](engine::Transform* parent) { return CreateInfoManagerObject(parent); });
    return {"GameManager", "SoundManager", "AdsManager", "InfoManager"};
}

}  // namespace game
