/*
 * Drives the title from its first frame to the scene change. Start prepares labels and music and
 * tells of store trouble; a press on start runs through ButtonStart, which loads the save when
 * none is in memory, then OfferDifficulties, SelectDifficulty and the StartDifficulty routine,
 * which picks the next scene from the team's status. Two flags gate this path: _booting once the
 * boot scene has been requested, and isStart once a difficulty is being started. The cloud panel
 * works beside it on a copy of the save and reports back through callbacks.
 */
#include "game/scenes/TitleDirector.h"

#include <filesystem>

#include "BuildConfig.h"
#include "GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Json.h"
#include "engine/core/ObjectRef.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/cloud/CloudController.h"
#include "game/data/PrefabData.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/MessageDialogs.h"

namespace game {

using engine::Debug;

namespace {
void SetVisible(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// The id doubles as the fallback text: without a database, or when the lookup gives nothing or an
// empty text, the player sees for example "StoreReadOnly" itself.
std::string NoticeText(const std::string& id, const std::string& argument) {
    const DatabaseOperator* data = DatabaseOperator::Current();
    std::string text = data ? data->LocalizeData.GetSystemLocalize(id, argument).value_or("") : "";
    return text.empty() ? id : text;
}
}  // namespace

void TitleDirector::Start() {
    GameManager* manager = GameManager::Instance;
    if (!manager) {
        // Opened before the boot: boot first, the boot comes back here.
        _booting = true;
        GameManager::LoadScene(SceneName::Load);
        return;
    }
    if (VersionText) VersionText->SetText(std::string("Ver. ") + engine::Platform::Version());
    SetVisible(DebugObject, manager->Cheat.IsDebug);
    SetVisible(DevelopObject, Debug::IsDebugBuild());
    AdsManager* ads = AdsManager::Instance();
    SetVisible(TestAdObject, ads && ads->IsTest);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(BGMCode::Title);
    ShowStoreNotice(*manager);
}

void TitleDirector::ShowStoreNotice(GameManager& manager) {
    if (manager.StoreNoticeShown) return;
    // The flag lives in the game manager, not in this component, so a later visit to the title
    // with the same manager says nothing. It is set even when there is nothing to report.
    manager.StoreNoticeShown = true;
    const engine::PrefsOpenReport& store = engine::Prefs::LastOpenReport();
    std::string id, argument;
    if (store.result == engine::PrefsOpenReport::Result::ReadOnly) {
        id = "StoreReadOnly";
    } else if (store.result == engine::PrefsOpenReport::Result::Unavailable) {
        id = "StoreUnavailable";
    } else if (!store.movedAside.empty()) {
        id = "StoreMovedAside";
        argument = std::filesystem::path(store.movedAside).filename().string();
    }
    if (!id.empty()) ShowNotice(NoticeText(id, argument));
}

void TitleDirector::Update() {
    if (!LogView || _booting) return;
    GameManager* manager = GameManager::Instance;
    bool show = manager && manager->IsLog;
    if (LogView->gameObject().activeSelf() != show) LogView->gameObject().SetActive(show);
    if (show && LogView->text() != manager->LogText) LogView->SetText(manager->LogText);
}

void TitleDirector::ButtonStart() {
    Debug::Log("Game is started.");
    if (isStart || _booting) return;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    if (!GameManager::GameRecord() || !GameManager::GameRecord()->IsLoaded) {
        Debug::Log("Game data is loading");
        manager->LoadData();
        const SaveService::LoadProblem problem = manager->Save().LastLoadProblem();
        // Nothing is written before the player has been told what became of the old save.
        if (problem != SaveService::LoadProblem::None) {
            const bool recovered = problem == SaveService::LoadProblem::Recovered;
            // The notice may still be open when this title is gone, so the callback holds an
            // ObjectRef instead of this and checks both it and the manager.
            engine::ObjectRef<TitleDirector> self(this);
            ShowNotice(NoticeText(recovered ? "SaveRecovered" : "SaveKeptAside",
                                  recovered ? std::to_string(manager->Save().LastProblemCount()) : ""),
                       [self] {
                           TitleDirector* title = self.Get();
                           if (!title || !GameManager::Instance) return;
                           GameManager::Instance->AutoSave();
                           title->OfferDifficulties();
                       });
            // The rest of the start, AutoSave and then OfferDifficulties, is left to the callback;
            // going on here would save before the notice is answered.
            return;
        }
        manager->AutoSave();
    }
    OfferDifficulties();
}

void TitleDirector::OfferDifficulties() {
    GameManager* manager = GameManager::Instance;
    if (!manager || !GameManager::GameRecord()) return;
    game::GameRecord* record = GameManager::GameRecord();
    bool full = GameManager::Debug().FullDifficulty();
    // With nothing released beyond difficulty 0 there is no choice to offer, so the dialog is
    // skipped and SelectDifficulty plays its own sound.
    if (record->ReleaseDifficuly <= 0 && !full) {
        SelectDifficulty(0);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    // The released number is inclusive: a value of 2 shows buttons 0, 1 and 2, while the debug
    // switch shows all of them.
    for (int i = 0; i < DIFFICULTY_COUNT; ++i)
        SetVisible(difficultyButtons[static_cast<size_t>(i)], i <= record->ReleaseDifficuly || full);
    if (animatedDifficulty) animatedDifficulty->Open();
}

// Reached from a difficulty button or directly with 0, so the guard is repeated here: a press
// after the start must not launch a second routine.
void TitleDirector::SelectDifficulty(int difficultyNo) {
    if (isStart || _booting || !GameManager::GameRecord()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SECode::Start);
    SetVisible(difficultyObject, false);
    SetVisible(StartObject, false);
    SetVisible(StartEffect, true);
    StartRoutine(StartDifficulty(difficultyNo));
}

engine::Routine TitleDirector::StartDifficulty(int difficultyNo) {
    isStart = true;
    // The record and the manager are fetched after this wait because either may be gone when the
    // routine resumes.
    co_await engine::WaitSeconds(0);
    game::GameRecord* record = GameManager::GameRecord();
    GameManager* manager = GameManager::Instance;
    if (!record || !manager) co_return;
    // Set before TeamRecord() is called, so the team is looked up with the chosen difficulty
    // already in the record.
    record->SelectDifficulty = difficultyNo;
    game::TeamRecord* team = GameManager::TeamRecord();
    SceneName target = SceneName::Ready;
    switch (team->TeamStatus) {
        case TeamStatusCode::Town:
            target = SceneName::Town;
            break;
        case TeamStatusCode::Dungeon:
            target = SceneName::Dungeon;
            break;
        case TeamStatusCode::Battle:
            target = SceneName::Battle;
            break;
        default:
            // Any other status means there is no run to resume, so the team is initialised; the
            // three cases above leave it as it was saved.
            team->Init();
            target = SceneName::Ready;
            break;
    }
    manager->LoadSceneOnCurtain(target, TransitionMode::Title);
}

void TitleDirector::ButtonCloseDifficulty() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCancelSE();
    if (animatedDifficulty) animatedDifficulty->Close();
}

void TitleDirector::ButtonCloud() {
    // Blocked after a start, because the load below would reread the save while StartDifficulty is
    // working with the record.
    if (isStart || _booting) return;
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    // The store holds the truth: whatever the title had in memory is read again before it can leave.
    manager->LoadData();
    PrefabFactory factory = PrefabData::GetTemplate(CloudUIPrefab);
    engine::GameObject* panel = factory ? factory(nullptr) : nullptr;
    CloudController* cloud = panel ? panel->GetComponent<CloudController>() : nullptr;
    if (!cloud) {
        Debug::LogError("The cloud panel template \"" + CloudUIPrefab + "\" is missing.");
        return;
    }
    // The panel keeps its own copy: what it sends is the save as it stood when the panel opened.
    auto record = std::make_shared<game::GameRecord>();
    // The copy is made by way of the save text, so the panel shares no record object with the
    // running game. On a parse error the pointer is reset and the panel gets null rather than a
    // partly filled record.
    if (auto error = engine::FromJson(manager->SaveText(), *record)) {
        Debug::LogError("The save could not be handed to the cloud panel: " + error->message);
        record.reset();
    }
    cloud->StartCloud(
        GameManager::GetLocalizeNo(), record,
        [] {
            if (GameManager* m = GameManager::Instance) m->ClearPlayData();
        },
        [](std::shared_ptr<game::GameRecord> downloaded) {
            // Installed first, so that SaveData runs with the downloaded record in place and not
            // the one it replaces.
            GameManager::SetGameRecord(std::move(downloaded));
            if (GameManager* m = GameManager::Instance) m->SaveData();
        });
}

void TitleDirector::ButtonInfo() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    engine::Platform::OpenURL(GameManager::GetLocalizeNo() == 0 ? config::INFO_URL_JA : config::INFO_URL_EN);
}

void TitleDirector::ButtonLine() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    engine::Platform::OpenURL(config::MAKER_URL);
}

void TitleDirector::ButtonPrivacyPolicy() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    engine::Platform::OpenURL(config::PRIVACY_URL);
}

void TitleDirector::ButtonLog() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTouchSE();
    if (GameManager* manager = GameManager::Instance) manager->ShowLog();
}

}  // namespace game
