#include "game/ui/PanelBots.h"

#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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
    engine::Vector2 point;
    if (auto* rect = target->GetComponent<engine::RectTransform>()) {
        // Laid out first: since the last frame a played card may have left the hand and its
        // neighbours moved up, and a finger aims at where the control is now.
        engine::UiPass pass;
        pass.Layout(target->world());
        point = rect->worldCenter();
    } else {
        // A picture in the 3D view: the centre of where the main camera shows it (canvas y is up).
        auto* picture = target->GetComponent<engine::BillboardRenderer>();
        engine::Camera* camera = engine::Camera::main();
        SDL_FRect r;
        if (!picture || !camera || !picture->ScreenRect(*camera, &r, nullptr)) return false;
        point = {r.x + r.w * 0.5f, engine::Screen::CANVAS_HEIGHT - (r.y + r.h * 0.5f)};
    }
    // A press and release at once: the event system treats it as a tap on whatever is on top there.
    events->PointerDown(point);
    events->PointerUp(point);
    return true;
}

}  // namespace game
