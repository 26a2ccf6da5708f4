/*
 * Fills a condition icon from its parameters and opens or removes the matching information window.
 * SetCondition stores the status and unit that ShowInfo later passes to the window, so it has to
 * come first; InfoObject holds the one window this icon has open.
 */
#include "game/ui/IconConditionController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/CanvasConditionInfoController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void IconConditionController::SetCondition(const ConditionStatus& conditionStatus, UnitRecord* unitRecord) {
    _conditionStatus = conditionStatus;
    _unitRecord = unitRecord;
    // Without parameters the icon and back keep their earlier sprites, while the strength text is
    // still updated. A strength of 0 or less shows as an empty text.
    const auto* params = _conditionStatus.ConditionParams();
    if (IconImage && params) IconImage->sprite = UiFactory::GetSprite(params->Icon);
    if (BackImage && params)
        if (auto* data = GameManager::Data())
            if (const auto* back = data->SpriteData.GetConditionBackSprite(params->Category))
                BackImage->sprite = UiFactory::GetSprite(*back);
    if (InfoText) InfoText->SetText(_conditionStatus.Power > 0 ? std::to_string(_conditionStatus.Power) : "");
}

void IconConditionController::ShowInfo() {
    // Removing the earlier window first keeps a repeated press from leaving one behind that no
    // release could reach.
    HideInfo();
    const auto* data = GameManager::Data();
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.ConditionInfoPrefab) : PrefabFactory();
    InfoObject = factory ? factory(nullptr) : CreateConditionInfo(nullptr);
    if (auto* info = InfoObject ? InfoObject->GetComponent<CanvasConditionInfoController>() : nullptr)
        info->ShowInfo(_unitRecord, _conditionStatus);
}

void IconConditionController::HideInfo() {
    if (InfoObject) engine::GameObject::Destroy(InfoObject);
    // Clearing the pointer makes a second release harmless and keeps the destroyed window from
    // being used again.
    InfoObject = nullptr;
}

}  // namespace game
