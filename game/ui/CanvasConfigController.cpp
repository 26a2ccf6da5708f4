/*
 * Runs the settings panel: Setup fits its buttons and sliders to the build and scene, and each
 * handler passes a press to the game, sound or ads manager. Retirement is the one path with steps:
 * ButtonRetire asks, ButtonYes checks and starts a delayed routine, and the routine creates the
 * result panel and removes this one. The managers are looked up at each use and may be absent.
 */
#include "game/ui/CanvasConfigController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/AnimatedDialog.h"

namespace game {

namespace {
void Touch() {
    if (auto* s = Sound()) s->PlayTouchSE();
}
void Cancel() {
    if (auto* s = Sound()) s->PlayCancelSE();
}
// Gives an empty factory when no database is loaded, so callers can test both cases with one
// check.
PrefabFactory ResultTemplate() {
    const auto* data = DatabaseOperator::Current();
    return data ? PrefabData::GetTemplate(data->PrefabData.ResultPrefab) : PrefabFactory();
}
}  // namespace

void CanvasConfigController::Setup(bool debugBuild, const std::string& sceneName) {
    const bool title = sceneName == "Title";
    if (SaveButtonObject) SaveButtonObject->SetActive(debugBuild);
    // Clearing needs both conditions: a debug build outside the title scene still hides the
    // button.
    if (ClearButtonObject) ClearButtonObject->SetActive(debugBuild && title);
    if (RetireButtonObject) RetireButtonObject->SetActive(!title);
    if (DebugObject) DebugObject->SetActive(debugBuild);
    if (RetireCheckObject) RetireCheckObject->SetActive(false);
    if (auto* s = Sound()) {
        // Filling the slider must not fire its change callback, as this is the stored volume and
        // not a player's choice.
        if (BGMVolumeSlider) BGMVolumeSlider->SetValueWithoutNotify(s->BGMVolume());
        if (SEVolumeSlider) SEVolumeSlider->SetValueWithoutNotify(s->SEVolume());
    }
    if (_animatedDialog) _animatedDialog->Open();
}

void CanvasConfigController::ButtonSave() {
    Touch();
    if (GameManager::Instance) GameManager::Instance->SaveData();
}

void CanvasConfigController::ButtonClear() {
    Touch();
    if (GameManager::Instance) GameManager::Instance->ClearPlayData();
    if (_animatedDialog) _animatedDialog->Destroy();
}

void CanvasConfigController::ButtonTitle() {
    Touch();
    if (GameManager::Instance)
        GameManager::Instance->LoadSceneOnCurtain(SceneName::Title, TransitionMode::Normal);
    else
        engine::Debug::LogWarning("Back to title asked without a game manager");
    if (_animatedDialog) _animatedDialog->Destroy();
}

void CanvasConfigController::ButtonRetire() {
    Touch();
    if (RetireCheckObject) RetireCheckObject->SetActive(true);
}

void CanvasConfigController::ButtonYes() {
    Touch();
    if (RetireCheckObject) RetireCheckObject->SetActive(false);
    // A second Yes during the wait would otherwise start another routine and create a second
    // result panel.
    if (_retiring) return;
    if (!ResultTemplate()) {
        // Without a result panel a retirement could not be shown or booked: leave the run as it is.
        engine::Debug::LogWarning("Retire: the result panel is not available in this build; the run goes on");
        return;
    }
    // Set only after the template check, so a refused retirement can be tried again.
    _retiring = true;
    if (auto* s = Sound()) s->StopBGM();
    StartRoutine(RetireLater());
}

engine::Routine CanvasConfigController::RetireLater() {
    co_await engine::WaitSeconds(RETIRE_WAIT);
    // Looked up again after the wait; if it has gone, the panel still closes, but without a
    // result.
    if (auto factory = ResultTemplate()) {
        engine::GameObject* result = factory(nullptr);
        // The hook is static and may be unset; the result panel is then left as its template made
        // it.
        if (result && OnRetireResult) OnRetireResult(result);
    }
    // Comes last because the routine belongs to this object and still uses its members above.
    engine::GameObject::Destroy(&gameObject());
}

void CanvasConfigController::ButtonNo() {
    Cancel();
    if (RetireCheckObject) RetireCheckObject->SetActive(false);
}

void CanvasConfigController::ButtonClose() {
    Cancel();
    // The slider handlers pass each value to the sound manager without saving, so a drag does not
    // save at every step; the final volumes are saved here.
    if (auto* s = Sound()) s->SaveVolume();
    if (_animatedDialog) _animatedDialog->Destroy();
}

void CanvasConfigController::ChangeBGMVolume(float value) {
    if (auto* s = Sound()) s->BGMVolume(value);
}

void CanvasConfigController::ChangeSEVolume(float value) {
    if (auto* s = Sound()) s->SEVolume(value);
}

void CanvasConfigController::ShowLog() {
    if (GameManager::Instance) GameManager::Instance->ShowLog();
}

void CanvasConfigController::ClearLog() {
    GameManager::LogReset();
}

void CanvasConfigController::TestAdsButton1() {
    if (auto* ads = AdsManager::Instance()) ads->ShowAdmobInterstitial(nullptr, nullptr, nullptr);
}

void CanvasConfigController::TestAdsButton2() {
    if (auto* ads = AdsManager::Instance()) ads->ShowAdmobReward(nullptr, nullptr, nullptr, nullptr);
}

void CanvasConfigController::ResetTutorial() {
    if (auto* record = GameManager::GameRecord()) record->TutorialNo = 0;
}

}  // namespace game
