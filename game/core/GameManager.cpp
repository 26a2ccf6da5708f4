#include "game/core/GameManager.h"

#include "BuildConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/MasterDataHooks.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

void GameManager::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    RunContext::SetSource(this);
    RecordHooks& hooks = RecordHooks::Get();
    hooks.HeroLost = [] {
        if (Instance) Instance->Lost();
    };
    hooks.StatusChanged = [] {
        if (Instance && Instance->Director) Instance->Director->UpdataStatus();
    };
    _logCapture.Start();
    // The tables ask the running game for the language, the hero and the difficulty.
    RunContext::InstallTableHooks();
}

void GameManager::Update() {
    if (IsLog) LogText = LogCapture::Text();
}

void GameManager::OnDestroy() {
    if (Instance != this) return;
    _save.WriteIfDirty();
    Instance = nullptr;
    if (RunContext::GetSource() == this) RunContext::SetSource(nullptr);
    RecordHooks::Get().HeroLost = nullptr;
    RecordHooks::Get().StatusChanged = nullptr;
    _logCapture.Stop();
    MasterDataHooks::Reset();
    if (Database && DatabaseOperator::Current() == Database.get()) DatabaseOperator::SetCurrent(nullptr);
}

game::GameRecord* GameManager::GameRecord() {
    return Instance ? Instance->_save.Record() : nullptr;
}

game::PlayRecord* GameManager::PlayRecord() {
    return Instance ? RunContext::PlayRecord() : nullptr;
}

game::TeamRecord* GameManager::TeamRecord() {
    return Instance ? RunContext::TeamRecord() : nullptr;
}

game::UnitRecord* GameManager::HeroRecord() {
    return Instance ? RunContext::HeroRecord() : nullptr;
}

game::DungeonRecord* GameManager::DungeonRecord() {
    return Instance ? RunContext::DungeonRecord() : nullptr;
}

void GameManager::SetGameRecord(std::shared_ptr<game::GameRecord> record) {
    if (Instance)
        Instance->_save.SetRecord(std::move(record));
    else if (record)
        SaveService::GuardNumbers(*record);
}

void GameManager::SetDatabase(std::shared_ptr<DatabaseOperator> database) {
    Database = std::move(database);
    DatabaseOperator::SetCurrent(Database.get());
}

DatabaseOperator* GameManager::Data() {
    return Instance ? Instance->Database.get() : nullptr;
}

const DebugOperator& GameManager::Debug() {
    static const DebugOperator off;
    return Instance ? Instance->Cheat : off;
}

int GameManager::GetLocalizeNo() {
    if (Instance) return RunContext::LocalizeNoOf(*Instance);
    return engine::Platform::IsJapaneseSystem() ? 0 : 1;
}

bool GameManager::IsSystemJapanese() const {
    return SystemJapanese ? *SystemJapanese : engine::Platform::IsJapaneseSystem();
}

void GameManager::LoadScene(SceneName sceneName) {
    SceneFlow::LoadScene(sceneName);
}

void GameManager::LoadSceneOnCurtain(SceneName sceneName, TransitionMode mode) {
    _flow.LoadSceneOnCurtain(sceneName, mode);
}

void GameManager::SetStage(std::unique_ptr<ISceneStage> stage) {
    _flow.SetStage(std::move(stage));
}

std::string GameManager::GetSceneName() const {
    auto* world = engine::World::Current();
    return world ? world->ActiveSceneName() : std::string();
}

std::string GameManager::SaveKey() {
    return engine::build::PRODUCT_NAME;
}

std::string GameManager::SaveText() const {
    return _save.Text();
}

void GameManager::AutoSave() {
    if (Cheat.DontAutoSave() || !_save.Record()) return;
    const bool pending = _save.IsDirty();
    _save.MarkDirty();
    if (pending) return;
    // The autosaves of a frame become one write once the frame's work is done; a manager destroyed
    // meanwhile has written it already.
    engine::ObjectRef<GameManager> self(this);
    gameObject().world().CallAtFrameEnd([self] {
        if (GameManager* manager = self.Get()) manager->_save.WriteIfDirty();
    });
}

void GameManager::SaveData() {
    _save.Write();
}

void GameManager::LoadData() {
    _save.Load();
}

void GameManager::ClearPlayData() {
    _save.Clear();
}

bool GameManager::GetDataVersion(const std::string& version) {
    const std::string key = SaveKey() + "version";
    if (engine::Prefs::GetString(key, "") == version) return true;
    if (!Cheat.DontAutoSave()) engine::Prefs::SetString(key, version);
    return false;
}

void GameManager::Win() {
    _flow.Win();
    // The won battle is written at once: a relaunch behind the curtain must come back to the reward,
    // never to the battle before it.
    if (game::TeamRecord* team = TeamRecord()) team->TeamStatus = TeamStatusCode::Dungeon;
    if (!Cheat.DontAutoSave() && _save.Record()) _save.Write();
}

void GameManager::Lost() {
    IsBattleFinish = true;
    _flow.Lost();
}

void GameManager::FoodNothing() {
    IsBattleFinish = true;
    _flow.FoodNothing();
}

void GameManager::ClearGame() {
    _flow.ClearGame();
}

void GameManager::ShowTutorial(int no) {
    _flow.ShowTutorial(no);
}

void GameManager::OnReceiveLog(const std::string& logText, const std::string& stackTrace,
                               engine::LogType logType) {
    _logCapture.Receive(logText, stackTrace, logType);
}

}  // namespace game
