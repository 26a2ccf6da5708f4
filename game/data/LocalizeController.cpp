/*
 * Awake fixes the language number, and Start then uses it to push one text into the label
 * callback.
 */
#include "game/data/LocalizeController.h"

#include "game/data/MasterDataHooks.h"

namespace game {

void LocalizeController::Awake() {
    _localizeNo = MasterDataHooks::SystemLanguageJapanese() ? 0 : 1;
}

void LocalizeController::Start() {
    // A list with a single entry is not shown, even for number 0.
    if (Text && Lozalize.size() > 1 && _localizeNo < static_cast<int>(Lozalize.size()))
        Text(Lozalize[_localizeNo]);
}

}  // namespace game
