#include "game/ui/PanelBots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"

namespace game {

std::vector<std::pair<std::string, PanelBots::Bot>>& PanelBots::Bots() {
    static std::vector<std::pair<std::string, Bot>> bots;
    return bots;
}

void PanelBots::Register(const std::string& name, Bot bot) {
    for (auto& [existing, registered] : Bots())
        if (existing == name) {
            registered = std::move(bot);
            return;
        }
    Bots().emplace_back(name, std::move(bot));
}

bool PanelBots::Move() {
    for (auto& [name, bot] : Bots())
        if (bot && bot()) return true;
    return false;
}

bool PanelBots::Tap(const std::string& pathOrName) {
    return Tap(engine::GameObject::Find(pathOrName));
}

bool PanelBots::Tap(engine::GameObject* target) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!target || !target->activeInHierarchy() || !events) return false;
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Rectangles are laid out when a frame is drawn; a panel opened since the last one (or a run that
    // draws nothing) would be tapped where it is not yet.
    if (auto* world = engine::World::Current()) engine::UiPass().Layout(*world);
    engine::Vector2 point = rect->worldCenter();
    // A press and release at once: the event system treats it as a tap on whatever is on top there.
    events->PointerDown(point);
    events->PointerUp(point);
    return true;
}

}  // namespace game
