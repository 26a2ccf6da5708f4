/*
 * Moves an opacity up and down with the frame time, turning round at 0 and 1, and writes it to the
 * text's alpha.
 */
#include "game/ui/UIEffectController.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void UIEffectController::Update() {
    if (IsBlinking) {
        const float dt = engine::Time::deltaTime();
        if (isUpDown) {
            alpha += dt;
            if (alpha >= 1) {
                alpha = 1;
                isUpDown = false;
            }
        } else {
            alpha -= dt;
            if (alpha <= 0) {
                alpha = 0;
                isUpDown = true;
            }
        }
    }
    // Written even when not blinking, so an alpha set from outside still reaches the text.
    if (TargetText) TargetText->color.a = static_cast<Uint8>(alpha * 255.0f + 0.5f);
}

}  // namespace game
