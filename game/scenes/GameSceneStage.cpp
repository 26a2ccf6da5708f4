#include "game/scenes/GameSceneStage.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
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
    std::string message = data ? data->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or("") : "";
    ShowMessageThenTitle(message);
}

void GameSceneStage::ShowTutorialPanel() {
    engine::World* world = engine::World::Current();
    if (auto* tutorial = world ? world->FindObjectOfType<CanvasTutorial>() : nullptr) tutorial->ShowTutorial();
}

}  // namespace game
