#include "game/scenes/SceneWiring.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/ui/AnimatedTransition.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void WireGameManager(GameManager& manager) {
    manager.Hooks.LoadSceneOnCurtain = [](SceneName scene, TransitionMode mode) {
        engine::World* world = engine::World::Current();
        std::string name = ToString(scene);
        if (!world->HasScene(name)) {
            // Closing the curtain on a scene that cannot open would leave the player in the dark.
            engine::Debug::LogError("Scene '" + name + "' is not built yet; staying in '" +
                                    world->ActiveSceneName() + "'.");
            return;
        }
        if (AnimatedTransition* curtain = CreateCurtain())
            curtain->Transition([scene] { GameManager::LoadScene(scene); }, mode);
        else
            GameManager::LoadScene(scene);
    };
    manager.Hooks.StopMusic = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    };
    manager.Hooks.ShowResult = [](bool foodNothing) {
        // The result screen arrives with the outcome screens; until then the run simply stops here.
        engine::Debug::LogWarning(std::string("The result panel is not built yet; the run ended by ") +
                                  (foodNothing ? "running out of food" : "defeat") + ".");
    };
}

}  // namespace game
