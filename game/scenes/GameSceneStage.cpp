/*
 * Carries out on screen what the scene flow asks for: scene changes, silence, the end of a run,
 * notices and the tutorial. Where the curtain or a panel is missing it falls back to something
 * simpler, such as a direct load or a plain message. The class keeps no state of its own and looks
 * up the world, the tables and the sound manager when a call needs them.
 */
#include "game/scenes/GameSceneStage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/data/PrefabData.h"
#include "game/ui/AnimatedTransition.h"
#include "game/ui/MessageDialogs.h"
#include "game/ui/ResultPrefabs.h"
#include "game/ui/CanvasTutorial.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void GameSceneStage::LoadSceneOnCurtain(SceneName scene, TransitionMode mode) {
    engine::World* world = engine::World::Current();
    std::string name = ToString(scene);
    if (!world->HasScene(name)) {
        // Closing the curtain on a scene that cannot open would leave the player in the dark.
        engine::Debug::LogError("Scene '" + name + "' is not built yet; staying in '" + world->ActiveSceneName() +
                                "'.");
        return;
    }
    // The scene is loaded from the curtain's callback, which copies the scene value and so does
    // not depend on this object still existing.
    if (AnimatedTransition* curtain = CreateCurtain())
        curtain->Transition([scene] { GameManager::LoadScene(scene); }, mode);
    else
        GameManager::LoadScene(scene);
}

void GameSceneStage::StopMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
}

void GameSceneStage::ShowResult(bool foodNothing) {
    if (OpenResultPanel(foodNothing ? ResultKind::FoodNothing : ResultKind::Failed)) return;
    // Without a result panel the player is still told on screen (release builds keep no log) and led
    // back to the title.
    const DatabaseOperator* data = DatabaseOperator::Current();
    const char* key = foodNothing ? "RunOverFood" : "RunOverLost";
    // A missing text becomes an empty message, and the way back to the title is still offered.
    std::string message = data ? data->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or("") : "";
    ShowMessageThenTitle(message);
}

void GameSceneStage::ShowNotice(const std::string& textId, const std::string& argument) {
    const DatabaseOperator* data = DatabaseOperator::Current();
    std::string text = data ? data->LocalizeData.GetSystemLocalize(textId, argument).value_or("") : "";
    // The game:: prefix is needed because the member of the same name hides the free function. A
    // missing text shows its id instead of an empty notice.
    game::ShowNotice(text.empty() ? textId : text);
}

void GameSceneStage::ShowTutorialPanel() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    // A panel already in the world is used again, so a second request does not stack another one.
    CanvasTutorial* tutorial = world->FindObjectOfType<CanvasTutorial>();
    if (!tutorial) {
        PrefabFactory make = GameManager::Instance ? PrefabData::GetTemplate(GameManager::Instance->CanvasTutorial)
                                                   : PrefabFactory();
        engine::GameObject* root = make ? make(nullptr) : nullptr;
        tutorial = root ? root->GetComponent<CanvasTutorial>() : nullptr;
        if (!tutorial) {
            // A template that yields an object without CanvasTutorial must not leave that object
            // behind.
            if (root) engine::GameObject::Destroy(root);
            engine::Debug::LogWarning("No tutorial panel template is registered; the chapter is skipped.");
            return;
        }
    }
    tutorial->ShowTutorial();
    // A number that points at no page must not leave an empty panel behind.
    for (engine::GameObject* page : tutorial->TutorialObjects)
        if (page && page->activeSelf()) return;
    engine::Debug::LogWarning("The tutorial has no page at this number; the chapter is skipped.");
    engine::GameObject::Destroy(&tutorial->gameObject());
}

}  // namespace game
