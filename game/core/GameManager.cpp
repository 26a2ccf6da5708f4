/*
 * Keeps one manager alive across scene changes and makes it the source from which RunContext reads
 * the run. Awake takes the slot, connects the record and table hooks and starts the log capture;
 * OnDestroy writes a pending save and then undoes all of it. The static accessors fall back to
 * null or a default while no manager exists. Saving has two speeds: AutoSave marks the record and
 * writes at the end of the frame, while SaveData and Win write at once.
 */
#include "game/core/GameManager.h"

#include "BuildConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Platform.h"
#include "engine/io/Prefs.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/MasterDataHooks.h"
#include "game/records/DungeonRecord.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

void GameManager::Awake() {
    // A duplicate leaves before touching the source or the hooks, so those of the live manager
    // stay in place.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    RunContext::SetSource(this);
    RecordHooks& hooks = RecordHooks::Get();
    // The hooks look the manager up through Instance instead of capturing this, so a call made
    // while there is none does nothing.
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
    WatchStoreWrites();
}

// Compares the store's two running counters with the values last seen. With writes unchanged, a
// first failure shows the notice and a second is only counted; once a write succeeds the flag
// clears, and the next failure shows it again. If both counters moved since the last look, the
// successful write wins and no notice appears.
void GameManager::WatchStoreWrites() {
    const uint64_t failures = engine::Prefs::WriteFailures();
    const uint64_t writes = engine::Prefs::WritesCommitted();
    if (writes != _writesSeen) {
        // A write went through since the last look: whatever failed before has been retried.
        _writesSeen = writes;
        _writeFailuresSeen = failures;
        _writeNoticeShown = false;
        return;
    }
    if (failures == _writeFailuresSeen) return;
    _writeFailuresSeen = failures;
    if (_writeNoticeShown) return;
    _writeNoticeShown = true;
    _flow.Stage().ShowNotice("SaveNotWritten", "");
}

void GameManager::OnDestroy() {
    // A destroyed duplicate ends here; without this test it would tear down the live manager's
    // hooks.
    if (Instance != this) return;
    // The write AutoSave scheduled for the end of the frame no longer finds this manager once it
    // is gone, so a pending save has to be written now.
    _save.WriteIfDirty();
    Instance = nullptr;
    // Another source may have been set since Awake; only this manager's own registration is
    // cleared. The table catalogue below is treated the same way.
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

// This and the three accessors below go through RunContext, but only while a manager exists;
// GameRecord reads the save directly.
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

// Without a manager the record is not kept anywhere: its numbers are put in range for the caller
// and nothing else happens.
void GameManager::SetGameRecord(std::shared_ptr<game::GameRecord> record) {
    if (Instance) {
        Instance->_save.SetRecord(std::move(record));
        Instance->HoldLifeToMaximum();
    } else if (record)
        SaveService::GuardNumbers(*record);
}

// The tables get a bare pointer, so Database is what keeps the catalogue alive while it is
// current.
void GameManager::SetDatabase(std::shared_ptr<DatabaseOperator> database) {
    Database = std::move(database);
    DatabaseOperator::SetCurrent(Database.get());
}

DatabaseOperator* GameManager::Data() {
    return Instance ? Instance->Database.get() : nullptr;
}

// The function returns a reference, so the fallback is a static that outlives the call.
const DebugOperator& GameManager::Debug() {
    static const DebugOperator off;
    return Instance ? Instance->Cheat : off;
}

// With no manager there is no override to consult, and the platform's language decides alone.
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

// Whether a write is pending is read before marking. Of three calls in one frame, the first finds
// the save unmarked and schedules the write; the other two find it marked and return.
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

// Writes even when automatic saving is switched off, unlike AutoSave and Win.
void GameManager::SaveData() {
    _save.Write();
}

void GameManager::LoadData() {
    _save.Load();
    HoldLifeToMaximum();
}

void GameManager::HoldLifeToMaximum() {
    // A unit's maximum life depends on its run (specs, conditions, difficulty), so only the run about
    // to be played is held here; the save's reader has already kept every life at zero or more.
    game::GameRecord* record = _save.Record();
    // Play records are created on first access, so whether one exists is asked before the run is
    // fetched.
    if (!record || !record->HasPlayRecord(record->SelectDifficulty)) return;
    game::TeamRecord* team = TeamRecord();
    if (!team) return;
    std::vector<UnitRecord*> units;
    if (team->HeroRecord) units.push_back(team->HeroRecord.get());
    if (team->DungeonRecord)
        for (const auto& monster : team->DungeonRecord->Monsters)
            // A monster whose row is gone has no known maximum; it keeps what it has.
            if (monster && monster->MonsterParams()) units.push_back(monster.get());
    for (UnitRecord* unit : units) {
        const int most = unit->GetMaxLP();
        // Life is only ever lowered: 120 with a maximum of 100 becomes 100, while 80 is left
        // alone.
        if (unit->GetLP() <= most) continue;
        engine::Debug::LogWarning("The save gave " + unit->UnitID() + " " + std::to_string(unit->GetLP()) +
                                  " life, more than its maximum " + std::to_string(most) + "; held to that.");
        unit->SetLP(most);
    }
}

void GameManager::ClearPlayData() {
    _save.Clear();
}

// With "1.0" stored, asking for "1.1" returns false and stores it, so the next call returns true.
// While automatic saving is off nothing is stored, and the answer stays false on every call.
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
    // The status has to be set before this write, or the saved run would not show the change.
    // Write is called directly because AutoSave would wait for the end of the frame.
    if (!Cheat.DontAutoSave() && _save.Record()) _save.Write();
}

// Also reached through the HeroLost hook. The flag is raised before the flow starts, so whatever
// the flow sets off already finds the battle finished.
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
