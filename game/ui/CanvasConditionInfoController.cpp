/*
 * Fills the condition window from two sources: icon and name come from the condition's parameters,
 * the text from its status applied to the given unit.
 */
#include "game/ui/CanvasConditionInfoController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/data/ConditionParams.h"
#include "game/records/ConditionStatus.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiFactory.h"

namespace game {

void CanvasConditionInfoController::ShowInfo(UnitRecord* unitRecord, const ConditionStatus& conditionStatus) {
    const auto* params = conditionStatus.ConditionParams();
    // Leaving before the first part is set means an unknown condition keeps the window's former
    // contents.
    if (!params) {
        engine::Debug::LogWarning("Condition information for an unknown condition: " + conditionStatus.ID);
        return;
    }
    if (Icon) Icon->sprite = UiFactory::GetSprite(params->Icon);
    if (NameText) NameText->SetText(params->GetName());
    // Taken once; ShowInfo must run again to show a changed unit.
    if (InfoText) InfoText->SetText(conditionStatus.GetInfo(unitRecord));
}

void CanvasConditionInfoController::ButtonClose() {
    if (auto* sound = Sound()) sound->PlayCancelSE();
    if (_animatedDialog) _animatedDialog->Destroy();
}

}  // namespace game
