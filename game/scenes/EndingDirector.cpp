/*
 * Plays the ending as a coroutine begun in Start: the closing message goes away, then the credit
 * pairs fade in one after another. _speed and _isFinish are shared by that coroutine, the drift in
 * Update and Touch, so the same touch first hurries the roll and later asks for the clear result.
 * That result opens from a second, delayed coroutine.
 */
#include "game/scenes/EndingDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/ConsoleReport.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/ResultPrefabs.h"
#include "game/ui/UiPrefabs.h"

namespace game {

void EndingDirector::Start() {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    manager->Director = this;
    if (auto* s = Sound()) s->PlayBGM(BGMCode::Ending);
    if (CreditRect) _creditBaseY = CreditRect->anchoredPosition().y;
    ConsoleReport("Ending: the credits roll");
    StartRoutine(StaffRoll());
}

void EndingDirector::OnDestroy() {
    // Clears the pointer only if it still names this object, so a director that has since taken
    // over stays registered.
    if (GameManager::Instance && GameManager::Instance->Director == this) GameManager::Instance->Director = nullptr;
}

void EndingDirector::Update() {
    // The credit on screen drifts slowly upwards; the last one keeps drifting only while the roll runs.
    if (CreditRect && !_isFinish) {
        engine::Vector2 at = CreditRect->anchoredPosition();
        CreditRect->SetAnchoredPosition({at.x, at.y + DriftSpeed * _speed * engine::Time::deltaTime()});
    }
}

void EndingDirector::Hide(engine::Text* text) {
    if (text) text->color.a = 0;
}

engine::Routine EndingDirector::FadeIn(engine::Text* text) {
    if (!text) co_return;
    float alpha = 0;
    while (alpha < 1) {
        co_await engine::NextFrame();
        // The cap at 1 makes the alpha byte end at exactly 255. At speed 1 a fade lasts about one
        // second, at speed 3 a third of that.
        alpha = std::min(1.0f, alpha + engine::Time::deltaTime() * _speed);
        text->color.a = static_cast<unsigned char>(alpha * 255);
    }
}

engine::Routine EndingDirector::StaffRoll() {
    Hide(text1);
    Hide(text2);
    // A wait takes its length from _speed when it begins, so a touch shortens only later waits,
    // while the fade and the drift speed up at once.
    co_await engine::WaitSeconds(3.0f / _speed);
    if (Congratulations) Congratulations->SetActive(false);
    co_await engine::WaitSeconds(1.0f / _speed);
    // Taking the shorter list keeps both lookups in range: with 8 roles and 6 names, six entries
    // are shown.
    const int count = static_cast<int>(std::min(_staffRolls1.size(), _staffRolls2.size()));
    while (_rollNo < count) {
        co_await engine::WaitSeconds(1.0f / _speed);
        if (text1) text1->SetText(_staffRolls1[_rollNo]);
        if (text2) text2->SetText(_staffRolls2[_rollNo]);
        // Each entry starts from the height saved in Start; otherwise the drift would add up over
        // the whole roll.
        if (CreditRect) CreditRect->SetAnchoredPosition({CreditRect->anchoredPosition().x, _creditBaseY});
        co_await FadeIn(text1);
        co_await FadeIn(text2);
        co_await engine::WaitSeconds(2.0f / _speed);
        ++_rollNo;
        // The last credit stays on screen.
        if (_rollNo < count) {
            Hide(text1);
            Hide(text2);
        }
    }
    _isFinish = true;
    ConsoleReport("Ending: the credits are over");
}

void EndingDirector::Touch() {
    if (!_isFinish) {
        _speed = FAST_SPEED;
        return;
    }
    // Further touches during the wait would otherwise ask for a second result panel.
    if (_resultRequested) return;
    _resultRequested = true;
    StartRoutine(ShowClearLater());
}

engine::Routine EndingDirector::ShowClearLater() {
    co_await engine::WaitSeconds(RESULT_WAIT);
    ConsoleReport("Ending: the clear's result");
    if (!OpenResultPanel(ResultKind::Clear)) {
        // Without a result panel the run cannot be booked; the title is still reachable from here.
        engine::Debug::LogError("Ending: no result panel; going back to the title");
        if (GameManager::Instance) GameManager::Instance->LoadSceneOnCurtain(SceneName::Title, TransitionMode::Normal);
    }
}

void EndingDirector::ButtonConfig() {
    if (auto* s = Sound()) s->PlayTouchSE();
    const auto* data = GameManager::Data();
    // The template named in the tables wins; CreateConfigPanel steps in when the tables or the
    // template are missing.
    PrefabFactory factory = data ? PrefabData::GetTemplate(data->PrefabData.ConfigPrefab) : PrefabFactory();
    if (factory)
        factory(nullptr);
    else
        CreateConfigPanel(nullptr);
}

void EndingDirector::UpdataStatus() {
    engine::Debug::LogError("EndingDirector::UpdataStatus: the ending has no status panel");
}

CanvasUnitStatusController* EndingDirector::GetStatusController() {
    engine::Debug::LogError("EndingDirector::GetStatusController: the ending has no status panel");
    return nullptr;
}

}  // namespace game
