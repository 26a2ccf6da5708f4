/*
 * Shows a message and, on close, removes or hides the dialog before running the follow-up action.
 */
#include "game/ui/CanvasDialogController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/ui/AnimatedDialog.h"

namespace game {

void CanvasDialogController::ShowInfo(const std::string& info, std::shared_ptr<engine::Sprite> icon) {
    ShowInfo(info);
    if (!IconImage) return;
    IconImage->sprite = std::move(icon);
    // Tests the image's sprite because `icon` has been moved from.
    IconImage->gameObject().SetActive(IconImage->sprite != nullptr);
}

void CanvasDialogController::ShowInfo(const std::string& info) {
    if (InfoText) InfoText->SetText(info);
}

void CanvasDialogController::ButtonClose() {
    if (auto* sound = Sound()) sound->PlayCancelSE();
    if (_animatedDialog) {
        // _isDestroy wins when both flags are set; with neither, the dialog stays.
        if (_isDestroy)
            _animatedDialog->Destroy();
        else if (_isDenable)
            _animatedDialog->Close();
    }
    if (auto next = std::move(OnClosed)) {
        // Cleared before the call, so a new OnClosed set by the action survives.
        OnClosed = nullptr;
        next();
    }
}

}  // namespace game
