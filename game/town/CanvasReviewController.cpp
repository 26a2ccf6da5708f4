/*
 * Saves the player's answer to the review request, 1 for a review and 2 for a refusal, so
 * TownDirector::StartEvent, which asks only while Review is 0, stops asking.
 */
#include "game/town/CanvasReviewController.h"

#include "GameConfig.h"
#include "engine/io/Platform.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/ui/AnimatedDialog.h"

namespace game {

namespace {
void Answer(int review) {
    if (GameRecord* record = GameManager::GameRecord()) record->Review = review;
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}
}  // namespace

void CanvasReviewController::ButtonReview() {
    // Taps during the dialog's transition are dropped before the store page opens or anything is
    // saved.
    if (ReviewDialog && ReviewDialog->IsTransition) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    engine::Platform::OpenURL(config::STORE_URL);
    Answer(1);
    if (ReviewDialog) ReviewDialog->Close();
}

void CanvasReviewController::ButtonCancel() {
    if (ReviewDialog && ReviewDialog->IsTransition) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSE();
    Answer(2);
    if (ReviewDialog) ReviewDialog->Close();
}

}  // namespace game
