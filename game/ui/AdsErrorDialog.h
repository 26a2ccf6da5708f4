#pragma once

namespace game {

/// Tells the player, in a message dialog, that an advertisement could not be shown (the ads service's
/// error code in the text); the offer it belonged to stays as it was.
void ShowAdsErrorDialog(int errorCode);

}  // namespace game
