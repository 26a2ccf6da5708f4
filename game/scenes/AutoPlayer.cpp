/*
 * Makes one bot move each time a countdown runs out: PanelBots gets the first chance, and the
 * active scene's entry in a shared map is called only when no panel took the move. Scenes without
 * an entry are left alone.
 */
#include "game/scenes/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ui/PanelBots.h"

namespace game {

std::map<std::string, AutoPlayer::SceneBot>& AutoPlayer::Bots() {
    static std::map<std::string, SceneBot> bots;
    return bots;
}

void AutoPlayer::RegisterSceneBot(const std::string& scene, SceneBot bot) {
    Bots()[scene] = std::move(bot);
}

bool AutoPlayer::Tap(const std::string& pathOrName) {
    return PanelBots::Tap(pathOrName);
}

void AutoPlayer::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AutoPlayer::Update() {
    _timer -= engine::Time::deltaTime();
    if (_timer > 0) return;
    _timer = THINK_INTERVAL;
    // A panel open over the scene is answered before the scene itself.
    if (PanelBots::Move()) return;
    auto it = Bots().find(engine::World::Current()->ActiveSceneName());
    // An entry holding an empty function is skipped, since calling an empty std::function throws.
    if (it != Bots().end() && it->second) it->second();
}

void CreateAutoPlayer() {
    engine::GameObject* o = engine::GameObject::Create("AutoPlayer");
    o->AddComponent<AutoPlayer>();
}

}  // namespace game
