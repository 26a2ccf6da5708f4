#include "game/scenes/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

std::map<std::string, AutoPlayer::SceneBot>& AutoPlayer::Bots() {
    static std::map<std::string, SceneBot> bots;
    return bots;
}

void AutoPlayer::RegisterSceneBot(const std::string& scene, SceneBot bot) {
    Bots()[scene] = std::move(bot);
}

bool AutoPlayer::Tap(const std::string& pathOrName) {
    engine::GameObject* target = engine::GameObject::Find(pathOrName);
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!target || !events) return false;
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::Vector2 point = rect->worldCenter();
    // A press and release at once: the event system treats it as a tap on whatever is on top there.
    events->PointerDown(point);
    events->PointerUp(point);
    return true;
}

void AutoPlayer::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void AutoPlayer::Update() {
    _timer -= engine::Time::deltaTime();
    if (_timer > 0) return;
    _timer = THINK_INTERVAL;
    auto it = Bots().find(engine::World::Current()->ActiveSceneName());
    if (it != Bots().end() && it->second) it->second();
}

void CreateAutoPlayer() {
    engine::GameObject* o = engine::GameObject::Create("AutoPlayer");
    o->AddComponent<AutoPlayer>();
}

}  // namespace game
