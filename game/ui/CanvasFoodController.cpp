/*
 * Trades an interstitial advertisement for a random food, or lets the player leave without one.
 * ButtonAd starts the advertisement, whose callbacks end in OnAdClosed, which grants the food, or
 * OnAdFailed, which leaves the choices open. _isShowing, _found and _isClosed decide which buttons
 * still react, and both ways out meet in Leave.
 */
#include "game/ui/CanvasFoodController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/IDirector.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/TeamRecord.h"
#include "game/ui/AdsErrorDialog.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {

void Save() {
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

std::string SystemText(const std::string& key, const std::optional<std::string>& arg) {
    const auto* data = GameManager::Data();
    return data ? data->LocalizeData.GetSystemLocalize(key, arg).value_or(std::string()) : std::string();
}

// The service reports this when there is no ads manager at all, so the player is told instead of
// waiting for an advertisement that will never come.
constexpr int NO_ADS_MANAGER = -1;

}  // namespace

void CanvasFoodController::SetFood(std::function<void()> closeAction) {
    _closeAction = std::move(closeAction);
}

void CanvasFoodController::ButtonAd() {
    // One panel grants food once: _found stays -1 after a failure, which allows another try, and
    // is 0 or more after a success.
    if (_isShowing || _isClosed || _found >= 0) return;
    if (auto* sound = Sound()) sound->PlayTouchSE();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::Debug::LogWarning("No ads manager: the food advertisement cannot be shown.");
        // Takes the same path as a failed advertisement, so the player gets the same sound and
        // dialog.
        OnAdFailed(NO_ADS_MANAGER);
        return;
    }
    _isShowing = true;
    // The callbacks come a frame later; the panel may be gone by then.
    engine::ObjectRef<CanvasFoodController> self(this);
    ads->ShowAdmobInterstitial(
        [] {
            if (auto* sound = Sound()) sound->PauseBGM(0);
        },
        [self](int code) {
            if (auto* food = self.Get()) food->OnAdFailed(code);
        },
        [self] {
            if (auto* food = self.Get()) food->OnAdClosed();
        });
}

void CanvasFoodController::OnAdFailed(int code) {
    // Cleared first, since ButtonAd and ButtonClose refuse while it is set.
    _isShowing = false;
    if (auto* sound = Sound()) {
        sound->PlayErrorSE();
        sound->UnPauseBGM();
    }
    // Nothing is granted and the choices stay, so the player can try again or go on without.
    ShowAdsErrorDialog(code);
}

void CanvasFoodController::OnAdClosed() {
    _isShowing = false;
    auto* team = GameManager::TeamRecord();
    auto* sound = Sound();
    if (sound) sound->PlaySE(SECode::Success);
    // Only indices present in both lists can be drawn: with 3 pictures and 2 gains count is 2, so
    // the third picture is left out.
    const int count = static_cast<int>(std::min(_foods.size(), _foodUps.size()));
    const int i = count > 0 ? engine::Random::Range(0, count) : -1;
    const int gained = i >= 0 ? _foodUps[i] : 0;
    if (team) team->AddFood(gained);
    // With empty lists i is -1, but 0 is stored: the food counts as found, with a gain of 0 and
    // the text of "Food0", and ButtonAd stays refused.
    _found = i < 0 ? 0 : i;
    if (BagImage) BagImage->gameObject().SetActive(false);
    if (FoodImage && i >= 0) {
        FoodImage->sprite = UiFactory::GetSprite(_foods[i]);
        FoodImage->gameObject().SetActive(true);
    }
    if (InfoText)
        InfoText->SetText(SystemText("Food" + std::to_string(_found), std::string()) + "\n" +
                          SystemText("Foodup", std::to_string(gained)));
    if (ChoiceObject) ChoiceObject->SetActive(false);
    if (CloseObject) CloseObject->SetActive(true);
    if (GameManager::Instance && GameManager::Instance->Director) GameManager::Instance->Director->UpdataStatus();
    if (sound) sound->UnPauseBGM();
    // The bag is set before saving, so the saved run holds the gain and the restarted countdown
    // together.
    if (team) team->SetFoodBag();
    Save();
}

void CanvasFoodController::ButtonClose() {
    // Refused while the advertisement runs, because its outcome is still to come.
    if (_isClosed || _isShowing) return;
    if (auto* sound = Sound()) sound->PlayCancelSE();
    if (auto* team = GameManager::TeamRecord()) team->SetFoodBag();
    Save();
    Leave();
}

// Neither sets the bag nor saves, since OnAdClosed has done both by the time food is found.
void CanvasFoodController::ButtonEaten() {
    if (_isClosed) return;
    if (auto* sound = Sound()) sound->PlayTouchSE();
    Leave();
}

void CanvasFoodController::Leave() {
    _isClosed = true;
    if (_closeAction) {
        // Moved out and emptied before the call, so the action runs at most once even if it leads
        // back here.
        auto action = std::move(_closeAction);
        _closeAction = nullptr;
        action();
    }
    if (_animatedDialog)
        _animatedDialog->Destroy();
    else
        engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
