/*
 * Answers the result panel with one tap per call, or with a waiting move that reports true without
 * tapping.
 */
#include "game/ui/ResultPanelBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/ui/CanvasResultController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/ResultPrefabs.h"

namespace game {

namespace {
constexpr int AD_CHANCE = 40;
}

bool ResultPanelBot::Move() {
    engine::GameObject* root = engine::GameObject::Find(RESULT_PREFAB);
    auto* panel = root ? root->GetComponent<CanvasResultController>() : nullptr;
    if (!panel || !panel->IsBooked()) return false;
    // A failed advertisement's message sits over the panel; reading it done, close it.
    if (engine::GameObject::Find("MessageDialog")) return PanelBots::Tap("MessageDialog/Window/CloseButton");
    // Returning true claims the move, so PanelBots::Move asks no later bot while the panel cannot
    // be answered.
    if (!panel->isFinish || panel->IsAdShowing() || panel->HasLeft()) return true;
    engine::Button* ad = panel->AdButtonObject;
    // The draw comes last in the condition, so a random number is used only when the button could
    // really be tapped.
    if (ad && ad->gameObject().activeInHierarchy() && ad->interactable &&
        engine::Random::Range(0, 100) < AD_CHANCE)
        return PanelBots::Tap(&ad->gameObject());
    // The return button wins when it is shown; otherwise the title button is the way out.
    if (panel->ReturnButtonObject && panel->ReturnButtonObject->activeInHierarchy())
        return PanelBots::Tap(panel->ReturnButtonObject);
    return PanelBots::Tap(panel->TitleButtonObject);
}

}  // namespace game
