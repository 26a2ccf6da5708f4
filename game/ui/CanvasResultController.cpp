/*
 * Closes a run: it books the fame gained, fades in the result and sends the player on to the next
 * scene. Each setter passes a caption key to Show, which blanks the graphics and calls EndGame;
 * that books the fame, saves and sets `result` to 1. From then on Update drives the fade from
 * phase to phase until `isFinish` lets the buttons act. The flags `_booked`, `_adShowing` and
 * `_left` keep booking, advertisement and departure from overlapping or repeating. An
 * advertisement watched to its reward adds the same fame once more before the player leaves.
 */
#include "game/ui/CanvasResultController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/LocalizeData.h"
#include "game/records/GameRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/AdsErrorDialog.h"

namespace game {

namespace {

void Save() {
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

// Gives an empty string when there is no database or the key has no text, so callers can set the
// result without a check.
std::string SystemText(const char* key) {
    const auto* data = DatabaseOperator::Current();
    return data ? data->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or(std::string()) : std::string();
}

// Scales an 8-bit alpha by a fade factor: a base of 200 at 0.5 gives 100. The clamp keeps the
// product within 0 to `base`, so the cast cannot wrap.
unsigned char Scaled(unsigned char base, float alpha) {
    return static_cast<unsigned char>(std::lround(base * std::clamp(alpha, 0.0f, 1.0f)));
}

// What the ads service reports when there is no ads manager at all.
constexpr int NO_ADS_MANAGER = -1;

}  // namespace

void CanvasResultController::SetFailed() {
    if (auto* s = Sound()) s->PlayBGM(BGMCode::Lost);
    Show("Failed", true);
}

void CanvasResultController::SetFoodNothing() {
    if (auto* s = Sound()) s->PlayBGM(BGMCode::Lost);
    Show("FoodNothing", true);
}

void CanvasResultController::SetRetire() {
    if (auto* s = Sound()) s->PlayBGM(BGMCode::Lost);
    Show("Retire", true);
}

void CanvasResultController::SetClear() {
    // The ending's music goes on under the result.
    if (auto* record = GameManager::GameRecord()) record->SetReleaseDificulty();
    Show("Clear", false);
}

void CanvasResultController::Show(const char* captionKey, bool returnShown) {
    if (_booked) {
        // A second booking would add the fame twice.
        engine::Debug::LogWarning(std::string("Result panel: already showing a result; '") + captionKey +
                                  "' ignored");
        return;
    }
    if (CaptionText) {
        CaptionText->SetText(SystemText(captionKey));
        // The alpha set up on the graphic is the target of the fade, so it is kept before being
        // zeroed; a half-transparent background ends half-transparent, not solid.
        _captionBase = CaptionText->color.a;
        CaptionText->color.a = 0;
    }
    if (BackgroundImage) {
        _backgroundBase = BackgroundImage->color.a;
        BackgroundImage->color.a = 0;
    }
    if (GameOverCanvas) GameOverCanvas->alpha = 0;
    // The buttons must have their state before EndGame runs, because FitWindow counts the hidden
    // ones to size the window.
    if (ReturnButtonObject) ReturnButtonObject->SetActive(returnShown);
    if (TitleButtonObject) TitleButtonObject->SetActive(true);
    EndGame();
}

// Runs once per panel, from Show. Missing records are tolerated: without a play record the fame is
// 0 and nothing is booked, but the fade still starts.
void CanvasResultController::EndGame() {
    _booked = true;
    PlayRecord* play = GameManager::PlayRecord();
    TeamRecord* team = GameManager::TeamRecord();
    // Kept in a field because the record's own count is reset just below, while OnAdSuccessed
    // still needs the amount for the second booking.
    gainFame = play ? play->GetGainFame() : 0;
    if (play) {
        play->AddFame(gainFame);
        play->ResetGainFame();
        // The next preparation offers exactly the cards the hero owned, back at their base level.
        if (UnitRecord* hero = GameManager::HeroRecord()) {
            play->TakeOutSkills = hero->DeckRecord().SkillList;
            for (const auto& skill : play->TakeOutSkills)
                if (skill) skill->ResetLevel();
        }
    }
    if (FameText) FameText->SetText(std::to_string(gainFame));
    result = 1;
    // The run is over: the title must not resume it.
    if (team) team->TeamStatus = TeamStatusCode::Ready;
    // Saved after the booking and the status change, so that the save holds both.
    Save();
    // With no fame there is nothing to double. The comparison is strict: with AD_MIN_PROGRESS at
    // 4, a SumProgress of 4 gets no offer and 5 does.
    const bool offered = gainFame > 0 && team && team->SumProgress > AD_MIN_PROGRESS;
    if (AdButtonObject) AdButtonObject->gameObject().SetActive(offered);
    FitWindow();
}

// Sizes the window from its full height, not its current one, so repeated calls do not shrink it
// further. With a height of 600, a RowHeight of 80 and two hidden buttons it becomes 440; a button
// that is not wired counts as neither shown nor hidden.
void CanvasResultController::FitWindow() {
    if (!WindowRect) return;
    // A negative value means the height has not been measured yet; the first call takes it before
    // any shrinking.
    if (_windowHeight < 0) _windowHeight = WindowRect->sizeDelta().y;
    int hidden = 0;
    for (engine::GameObject* b : {AdButtonObject ? &AdButtonObject->gameObject() : nullptr, ReturnButtonObject,
                                  TitleButtonObject})
        if (b && !b->activeSelf()) ++hidden;
    WindowRect->SetSizeDelta({WindowRect->sizeDelta().x, _windowHeight - hidden * RowHeight});
}

void CanvasResultController::Update() {
    const float dt = engine::Time::deltaTime();
    // A phase that ends hands the rest of the frame to the next.
    if (result == 1) {
        // Example: at 0.98 with a dt of 0.05 the sum is 1.03, so it is held at 1, the phase moves
        // to 2, and the caption starts at 0.05 in the same frame.
        _backgroundAlpha += dt;
        if (_backgroundAlpha > 1) {
            _backgroundAlpha = 1;
            result = 2;
        }
        if (BackgroundImage) BackgroundImage->color.a = Scaled(_backgroundBase, _backgroundAlpha);
    }
    if (result == 2) {
        _captionAlpha += dt;
        if (_captionAlpha > 1) {
            _captionAlpha = 1;
            result = 3;
        }
        if (CaptionText) CaptionText->color.a = Scaled(_captionBase, _captionAlpha);
    }
    if (result == 3) {
        // The canvas group's own alpha is the counter here, started from 0 by Show. Without a
        // canvas the phase ends at once, so the buttons still become usable.
        float alpha = GameOverCanvas ? GameOverCanvas->alpha + dt : 1;
        if (GameOverCanvas) GameOverCanvas->alpha = std::min(alpha, 1.0f);
        if (alpha >= 1) {
            result = 4;
            isFinish = true;
        }
    }
    if (AdButtonObject) {
        AdsManager* ads = AdsManager::Instance();
        // Asked anew each frame, since an advertisement can become ready or run out while the
        // panel is open.
        AdButtonObject->interactable = ads && ads->IsReward();
    }
}

void CanvasResultController::ButtonAd() {
    if (!isFinish || _adShowing || _left) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsReward()) {
        // Nothing is lost: the fame is booked once already and the button stays.
        ShowAdsErrorDialog(NO_ADS_MANAGER);
        return;
    }
    if (auto* s = Sound()) s->PlayTouchSE();
    // Blocks all three buttons until the error or the final callback clears it, so the player
    // cannot leave in the middle of an advertisement.
    _adShowing = true;
    std::weak_ptr<bool> alive = _alive;
    ads->ShowAdmobReward(
        [] {
            if (auto* s = Sound()) s->PauseBGM(0);
        },
        [this, alive] {
            if (!alive.expired()) OnAdSuccessed();
        },
        [this, alive](int code) {
            // Only the flag belongs to the panel, so only it is guarded; the error dialog appears
            // even if the panel is gone.
            if (!alive.expired()) _adShowing = false;
            ShowAdsErrorDialog(code);
        },
        [this, alive] {
            if (!alive.expired()) _adShowing = false;
            if (auto* s = Sound()) s->UnPauseBGM();
        });
}

// EndGame has booked `gainFame` once already, so adding it again makes the double: 120 booked
// becomes 240, which is the number shown. Hiding the button prevents a third booking, and
// FitWindow must follow it to count the newly hidden row.
void CanvasResultController::OnAdSuccessed() {
    if (PlayRecord* play = GameManager::PlayRecord()) play->AddFame(gainFame);
    if (FameText) FameText->SetText(std::to_string(gainFame * 2));
    if (AdButtonObject) AdButtonObject->gameObject().SetActive(false);
    if (AdEffectObject) AdEffectObject->SetActive(true);
    FitWindow();
    Save();
}

void CanvasResultController::ButtonReturn() {
    if (!isFinish || _adShowing || _left) return;
    if (auto* s = Sound()) {
        s->StopSE();
        s->PlaySE(SECode::GetSkill);
    }
    Leave(true);
}

void CanvasResultController::ButtonTitle() {
    if (!isFinish || _adShowing || _left) return;
    if (auto* s = Sound()) s->PlayTouchSE();
    Leave(false);
}

void CanvasResultController::Leave(bool toReady) {
    // Set before anything else, so that further presses are ignored while the scene change is
    // under way.
    _left = true;
    engine::World* world = engine::World::Current();
    if (toReady && world && !world->HasScene(ToString(SceneName::Ready))) {
        // A build without the preparation scene must not strand the player on this panel.
        engine::Debug::LogWarning("Result panel: no preparation scene in this build; back to the title");
        toReady = false;
    }
    // The team is initialised before the save, so the finished run's team state is not what gets
    // stored.
    if (TeamRecord* team = GameManager::TeamRecord()) team->Init();
    Save();
    if (GameManager::Instance)
        GameManager::Instance->LoadSceneOnCurtain(toReady ? SceneName::Ready : SceneName::Title,
                                                  TransitionMode::Normal);
    else
        engine::Debug::LogWarning("Result panel: no game manager to change the scene");
}

void CanvasResultController::OnDestroy() {
    // Drops the sole owner of the flag; advertisement callbacks still pending then find their weak
    // pointer expired and leave the panel alone.
    _alive.reset();
}

}  // namespace game
