/*
 * Turns a button number into an opened panel. A press passes the information manager's gate, plays
 * the touch sound, then builds the panel from its template or a built-in fallback; for the deck
 * list, the team's status picks what is shown.
 */
#include "game/ui/ButtonStatusController.h"

#include "engine/core/GameObject.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/InfoManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/TeamRecord.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {
// `fallback` runs only when GetTemplate yields no factory; either way the panel is created without
// a parent.
engine::GameObject* Open(const std::string& name, engine::GameObject* (*fallback)(engine::Transform*)) {
    PrefabFactory factory = PrefabData::GetTemplate(name);
    return factory ? factory(nullptr) : fallback(nullptr);
}
}  // namespace

void ButtonStatusController::ButtonTouch(int no) {
    // A scene without an information manager also ignores the press, sound included.
    if (!InfoManager::instance || !InfoManager::instance->IsButton) return;
    if (auto* s = Sound()) s->PlayTouchSE();
    const auto* data = GameManager::Data();
    // Numbers other than 0 and 2 end with just the touch sound.
    if (no == 2) {
        Open(data ? data->PrefabData.ConfigPrefab : std::string(), CreateConfigPanel);
    } else if (no == 0) {
        engine::GameObject* o =
            Open(data ? data->PrefabData.SkillListPrefab : std::string(), CreateSkillList);
        auto* list = o ? o->GetComponent<CanvasSkillListController>() : nullptr;
        if (!list) return;
        auto* team = GameManager::TeamRecord();
        if (team && team->TeamStatus == TeamStatusCode::Battle)
            list->ShowDeck();
        else
            list->ShowDeckOriginal(SkillInfoMode::Check, nullptr);
    }
}

}  // namespace game
