#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/ObjectRef.h"
#include "game/records/DebugOperator.h"
#include "game/records/GameRules.h"
#include "game/records/RunContext.h"
#include "game/records/GameRecord.h"
#include "game/core/IDirector.h"
#include "game/core/ISceneStage.h"
#include "game/core/LogCapture.h"
#include "game/core/SaveService.h"
#include "game/core/SceneFlow.h"
#include "game/data/GameCodes.h"

namespace game {

class DatabaseOperator;
class DungeonRecord;
class PlayRecord;
class TeamRecord;
class UnitRecord;

/// The persistent manager, the face the rest of the game talks to: the save record, the table
/// catalogue and the developer switches. It hands its three jobs to parts that work alone: the save
/// (SaveService), the log (LogCapture) and the way between scenes (SceneFlow).
class GameManager : public engine::Component, public RunContext::Source {
  public:
    // The rules' numbers, under the names the manager has always offered them by.
    static constexpr int MAX_DECK = GameRules::MAX_DECK;
    static constexpr int MAX_DEAL = GameRules::MAX_DEAL;
    static constexpr int MIN_GAINGOLD = GameRules::MIN_GAINGOLD;
    static constexpr int MAX_GAINGOLD = GameRules::MAX_GAINGOLD;
    static constexpr int LEVELUP_EXPRATE1 = GameRules::LEVELUP_EXPRATE1;
    static constexpr float LEVELUP_EXPRATE2 = GameRules::LEVELUP_EXPRATE2;
    static constexpr int BASE_MAXHP_HERO = GameRules::BASE_MAXHP_HERO;
    static constexpr int BASE_MAXHP_MONSTER = GameRules::BASE_MAXHP_MONSTER;
    static constexpr int LEVEL_MAXHP_HERO = GameRules::LEVEL_MAXHP_HERO;
    static constexpr int LEVEL_MAXHP_MONSTER = GameRules::LEVEL_MAXHP_MONSTER;
    static constexpr int SPEC_MAXHP = GameRules::SPEC_MAXHP;

    /// The one live manager.
    static GameManager* Instance;

    /// Becomes the one manager (or destroys a later duplicate) and starts capturing the log.
    void Awake() override;
    /// Keeps the on-screen log text in step with the capture while it is shown.
    void Update() override;
    /// Writes a pending autosave, releases the manager slot, the log listener and the table hooks.
    void OnDestroy() override;

    // Accessors of the save record; null while absent.
    static game::GameRecord* GameRecord();
    /// The selected difficulty's record, created on first access.
    static game::PlayRecord* PlayRecord();
    /// The current run.
    static game::TeamRecord* TeamRecord();
    /// The run's hero.
    static game::UnitRecord* HeroRecord();
    /// The current dungeon field; null before the first dungeon of a run.
    static game::DungeonRecord* DungeonRecord();
    /// Replaces the save record (cloud download, tests); its numbers are held to the save range.
    static void SetGameRecord(std::shared_ptr<game::GameRecord> record);
    /// The catalogue of designer tables; null without a manager.
    static DatabaseOperator* Data();
    /// The developer switches; an all-off set without a manager.
    static const DebugOperator& Debug();
    /// Language number: 0 Japanese, 1 any other, or the developer override.
    static int GetLocalizeNo();
    /// Everything logged since start or the last LogReset.
    static const std::string& GetLog() { return LogCapture::Text(); }

    // Scenes.
    static void LoadScene(SceneName sceneName);
    /// Changes scene behind the curtain (directly on the stage without screens).
    void LoadSceneOnCurtain(SceneName sceneName, TransitionMode mode);
    /// Installs the screens' side of the scene flow (the game does at boot; null: no screens).
    void SetStage(std::unique_ptr<ISceneStage> stage);
    /// The way between scenes.
    game::SceneFlow& Flow() { return _flow; }
    /// The active scene's name.
    std::string GetSceneName() const;

    // Save.
    /// Asks for the save to be written at the end of the frame, unless automatic saving is off;
    /// any number of asks in one frame make one write.
    void AutoSave();
    /// Writes the save document to the store now.
    void SaveData();
    /// The save, its store key and its pending write.
    game::SaveService& Save() { return _save; }
    /// Reads the save from the store (or starts a new one); an unreadable text is kept aside, and the
    /// life of the run about to be played is held to its maximum.
    void LoadData();
    /// Forgets the record and deletes the stored save.
    void ClearPlayData();
    /// True when the stored version equals `version`; otherwise stores it.
    bool GetDataVersion(const std::string& version);
    /// The store key of the save document.
    static std::string SaveKey();
    /// The save document of the current record.
    std::string SaveText() const;

    // Outcomes.
    void Win();
    /// Ends the battle lost: music off, the hero's BattleLost reactions, the result a second later.
    void Lost();
    /// Ends the run for lack of food: music off, the result a second later.
    void FoodNothing();
    /// Opens the ending.
    void ClearGame();

    // Others.
    void ShowTutorial(int no);
    /// Toggles the on-screen log.
    void ShowLog() { IsLog = !IsLog; }
    /// Empties the captured log.
    static void LogReset() { LogCapture::Reset(); }
    /// Captures one log message; errors open the information window in debug builds.
    void OnReceiveLog(const std::string& logText, const std::string& stackTrace, engine::LogType logType);

    /// Installs the table catalogue and makes it the tables' current one.
    void SetDatabase(std::shared_ptr<DatabaseOperator> database);

    // The run as the records see it.
    game::GameRecord* GetGameRecord() override { return _save.Record(); }
    const DatabaseOperator* GetData() const override { return Database.get(); }
    const DebugOperator& GetDebug() const override { return Cheat; }
    /// The device's language rule: the override when set, else the platform.
    bool IsSystemJapanese() const override;

    DebugOperator Cheat;
    std::shared_ptr<DatabaseOperator> Database;
    bool IsBattleFinish = false;
    IDirector* Director = nullptr;
    /// The object template of the tutorial panel.
    std::string CanvasTutorial = "TutorialPanel";
    bool IsLog = false;
    /// What the on-screen log shows (kept in step with the capture while shown).
    std::string LogText;
    /// Whether the title has told the player about the store this session.
    bool StoreNoticeShown = false;
    /// Whether the system language counts as Japanese; unset asks the platform (tests set it).
    std::optional<bool> SystemJapanese;

  private:
    void HoldLifeToMaximum();
    // Tells the player once when the store starts refusing writes, again only after one went through.
    void WatchStoreWrites();

    game::SaveService _save{SaveKey()};
    uint64_t _writeFailuresSeen = 0;
    uint64_t _writesSeen = 0;
    bool _writeNoticeShown = false;
    LogCapture _logCapture;
    game::SceneFlow _flow{*this};
};

}  // namespace game
