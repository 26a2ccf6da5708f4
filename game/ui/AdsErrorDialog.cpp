#include "game/ui/AdsErrorDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/ui/CanvasDialogController.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void ShowAdsErrorDialog(int errorCode) {
    const DatabaseOperator* data = DatabaseOperator::Current();
    const std::string text =
        data ? data->LocalizeData.GetSystemLocalize("AdsError", std::to_string(errorCode)).value_or("") : "";
    engine::GameObject* dialog = CreateMessageDialog();
    if (auto* controller = dialog ? dialog->GetComponent<CanvasDialogController>() : nullptr)
        controller->ShowInfo(text, nullptr);
}

}  // namespace game
