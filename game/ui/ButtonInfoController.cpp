/*
 * Times a held button and asks the information window for its text once, when the hold reaches
 * LONG_PRESS; a touch asks at once. ButtonDown restarts the clock that Update advances.
 */
#include "game/ui/ButtonInfoController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/InfoManager.h"

namespace game {

void ButtonInfoController::Start() {
    // Copied once, so a WindowPosition set after Start has no effect.
    position = WindowPosition;
}

void ButtonInfoController::Update() {
    // With 0.4 counted, a frame of 0.2 gives 0.6 and shows; later frames return here until
    // ButtonDown resets count.
    if (!isButtonDown || count >= LONG_PRESS) return;
    count += engine::Time::deltaTime();
    if (count >= LONG_PRESS) Show();
}

void ButtonInfoController::ButtonDown() {
    isButtonDown = true;
    count = 0;
}

void ButtonInfoController::ButtonUp() {
    isButtonDown = false;
    if (IsAutoHide && InfoManager::instance) InfoManager::instance->HideInfo();
}

void ButtonInfoController::TouchDown() {
    Show();
}

void ButtonInfoController::TouchUp() {
    if (IsAutoHide && InfoManager::instance) InfoManager::instance->HideInfo();
}

void ButtonInfoController::Show() {
    auto* info = InfoManager::instance;
    if (!info) return;
    if (!Caption.empty() || !Info.empty())
        info->ShowInfo(Caption, Info, position);
    else
        info->ShowInfo(ButtonID.empty() ? gameObject().name() : ButtonID, position);
}

}  // namespace game
