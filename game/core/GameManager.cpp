#include "game/core/GameManager.h"

#include "BuildConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "game/core/InfoManager.h"
#include "game/core/SaveNumberGuard.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/MasterDataHooks.h"
#include "game/records/RecordHooks.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"

namespace game {

GameManager* GameManager::Instance = nullptr;
std::string GameManager::_log;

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
    _logListener =
        engine::Debug::AddListener([this](const std::string& message, const std::string& stack,
                                          engine::LogType type) { OnReceiveLog(message, stack, type); });
    // The tables ask the running game for the language, the hero and the difficulty.
    RunContext::InstallTableHooks();
}

void GameManager::Update() {
    if (IsLog) LogText = _log;
}

void GameManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    if (RunContext::GetSource() == this) RunContext::SetSource(nullptr);
    RecordHooks::Get().HeroLost = nullptr;
    RecordHooks::Get().StatusChanged = nullptr;
    if (_logListener >= 0) engine::Debug::RemoveListener(_logListener);
    _logListener = -1;
    MasterDataHooks::Reset();
    if (Database && DatabaseOperator::Current() == Database.get()) DatabaseOperator::SetCurrent(nullptr);
}

game::GameRecord* GameManager::GameRecord() {
    return Instance ? Instance->_gameRecord.get() : nullptr;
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
    if (record) GuardNumbers(*record);
    if (Instance) Instance->_gameRecord = std::move(record);
}

void GameManager::GuardNumbers(game::GameRecord& record) {
    SaveNumberGuard guard;
    guard.Visit(record);
    if (guard.Clamped() > 0)
        engine::Debug::LogWarning("The save held " + std::to_string(guard.Clamped()) + " numbers beyond " +
                                  std::to_string(SaveNumberGuard::LIMIT) +
                                  " either way; they were brought back within that range.");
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
    return Hooks.IsSystemJapanese ? Hooks.IsSystemJapanese() : engine::Platform::IsJapaneseSystem();
}

void GameManager::LoadScene(SceneName sceneName) {
    if (auto* world = engine::World::Current()) world->LoadScene(ToString(sceneName));
}

void GameManager::LoadSceneOnCurtain(SceneName sceneName, TransitionMode mode) {
    if (Hooks.LoadSceneOnCurtain)
        Hooks.LoadSceneOnCurtain(sceneName, mode);
    else
        LoadScene(sceneName);
}

std::string GameManager::GetSceneName() const {
    auto* world = engine::World::Current();
    return world ? world->ActiveSceneName() : std::string();
}

std::string GameManager::SaveKey() {
    return engine::build::PRODUCT_NAME;
}

std::string GameManager::SaveText() const {
    return _gameRecord ? engine::ToJson(*_gameRecord) : std::string();
}

void GameManager::AutoSave() {
    if (Cheat.DontAutoSave()) return;
    SaveData();
}

void GameManager::SaveData() {
    if (!_gameRecord) return;
    engine::Prefs::SetString(SaveKey(), engine::ToJson(*_gameRecord));
}

void GameManager::LoadData() {
    const std::string key = SaveKey();
    const std::string text = engine::Prefs::GetString(key, "");
    auto record = std::make_shared<game::GameRecord>();
    if (text.empty()) {
        engine::Debug::Log("New Game.");
    } else if (auto error = engine::FromJson(text, *record)) {
        // Keep the unreadable text so nothing is lost, and start over with a fresh record.
        engine::Prefs::SetString(key + ".broken", text);
        engine::Debug::LogWarning("The save could not be read (" + error->message + "); it is kept under \"" +
                                  key + ".broken\" and a new game starts.");
        record = std::make_shared<game::GameRecord>();
    } else {
        GuardNumbers(*record);
    }
    record->IsLoaded = true;
    _gameRecord = std::move(record);
}

void GameManager::ClearPlayData() {
    _gameRecord.reset();
    engine::Prefs::DeleteKey(SaveKey());
}

bool GameManager::GetDataVersion(const std::string& version) {
    const std::string key = SaveKey() + "version";
    if (engine::Prefs::GetString(key, "") == version) return true;
    if (!Cheat.DontAutoSave()) engine::Prefs::SetString(key, version);
    return false;
}

void GameManager::Win() {
    auto* team = TeamRecord();
    auto* dungeon = DungeonRecord();
    if (team) {
        auto reward = std::make_shared<RewardStatus>();
        if (dungeon && dungeon->RewardStatus) {
            const auto& won = *dungeon->RewardStatus;
            reward->Specials = won.Specials;
            reward->Money = won.Money;
            reward->IsMaterial = won.IsMaterial;
            reward->Skills = won.Skills;
            reward->IsSkillPassable = won.IsSkillPassable;
            reward->IsSkillResetable = won.IsSkillResetable;
        }
        team->RewardStatus = reward;
    }
    if (dungeon) dungeon->Monsters.clear();
    if (auto* hero = HeroRecord()) hero->ResetCondition();
    LoadSceneOnCurtain(SceneName::Dungeon, TransitionMode::Normal);
}

void GameManager::Lost() {
    IsBattleFinish = true;
    if (Hooks.StopMusic) Hooks.StopMusic();
    if (auto& boot = RecordHooks::Get().SetBootSkill)
        boot(HeroRecord(), nullptr, SkillActionCode::BattleLost);
    StartRoutine(ShowResultLater(false));
}

void GameManager::FoodNothing() {
    IsBattleFinish = true;
    if (Hooks.StopMusic) Hooks.StopMusic();
    StartRoutine(ShowResultLater(true));
}

void GameManager::ClearGame() {
    LoadSceneOnCurtain(SceneName::Ending, TransitionMode::Normal);
}

engine::Routine GameManager::ShowResultLater(bool foodNothing) {
    co_await engine::WaitSeconds(1.0);
    if (Hooks.ShowResult) Hooks.ShowResult(foodNothing);
}

void GameManager::ShowTutorial(int no) {
    auto* record = GameRecord();
    if (!record || no != record->TutorialNo) return;
    if (Hooks.ShowTutorialPanel) Hooks.ShowTutorialPanel();
}

void GameManager::OnReceiveLog(const std::string& logText, const std::string& stackTrace,
                               engine::LogType logType) {
    _log += logText;
    _log += '\n';
    if (!engine::Debug::IsDebugBuild()) return;
    if (logType != engine::LogType::Error && logType != engine::LogType::Exception) return;
    if (auto* info = InfoManager::instance)
        info->ShowInfo(logType == engine::LogType::Error ? "Error" : "Exception", logText,
                       engine::Vector2(0, 0));
}

}  // namespace game
