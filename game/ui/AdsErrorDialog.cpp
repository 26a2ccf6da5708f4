/*
 * Looks up the system text stored under "AdsError" and the decimal error code; with no database or
 * no matching entry, ShowMessage gets an empty string.
 */
#include "game/ui/AdsErrorDialog.h"

#include <string>

#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/ui/MessageDialogs.h"

namespace game {

void ShowAdsErrorDialog(int errorCode) {
    const DatabaseOperator* data = DatabaseOperator::Current();
    const std::string text =
        data ? data->LocalizeData.GetSystemLocalize("AdsError", std::to_string(errorCode)).value_or("") : "";
    ShowMessage(text);
}

}  // namespace game
