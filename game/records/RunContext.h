#pragma once
#include <memory>

#include "game/records/DebugOperator.h"

namespace game {

class DatabaseOperator;
class DungeonRecord;
class GameRecord;
class PlayRecord;
class TeamRecord;
class UnitRecord;

/// What the records ask of the running game: the save root of the current run, the designer tables
/// and the developer switches. Whoever owns the run (the game manager, a test, a simulator) installs
/// a source; without one every accessor answers null, or an all-off switch set.
class RunContext {
  public:
    /// The owner of a run, as the records see it.
    class Source {
      public:
        virtual ~Source() = default;
        virtual game::GameRecord* GetGameRecord() = 0;
        virtual const DatabaseOperator* GetData() const = 0;
        virtual const DebugOperator& GetDebug() const = 0;
        /// Whether the device speaks Japanese (the language rule's default).
        virtual bool IsSystemJapanese() const = 0;
    };

    /// Installs the run's owner (null to remove it).
    static void SetSource(Source* source) { _source = source; }
    static Source* GetSource() { return _source; }

    static game::GameRecord* GameRecord();
    /// The selected difficulty's record, created on first access.
    static game::PlayRecord* PlayRecord();
    /// The current run, created on first access.
    static game::TeamRecord* TeamRecord();
    /// The run's hero.
    static game::UnitRecord* HeroRecord();
    /// The current dungeon field; null before the first dungeon of a run.
    static game::DungeonRecord* DungeonRecord();
    /// The designer tables.
    static const DatabaseOperator* Data();
    /// The developer switches; all off without a source.
    static const DebugOperator& Debug();
    /// Language number of a run's owner: 0 Japanese, 1 any other, or the developer override.
    static int LocalizeNoOf(const Source& source);

    /// Lets the tables ask this context for the language, the hero, the difficulty and the hero's
    /// description of a skill.
    static void InstallTableHooks();

  private:
    static inline Source* _source = nullptr;
};

/// A run owned outright, in place of the game manager: tests and tools hold one. It installs itself
/// as the context's source while it lives (the last one made wins).
class LocalRun : public RunContext::Source {
  public:
    LocalRun();
    ~LocalRun() override;
    LocalRun(const LocalRun&) = delete;
    LocalRun& operator=(const LocalRun&) = delete;

    game::GameRecord* GetGameRecord() override { return Record.get(); }
    const DatabaseOperator* GetData() const override { return Database.get(); }
    const DebugOperator& GetDebug() const override { return Cheat; }
    bool IsSystemJapanese() const override { return SystemJapanese; }

    std::shared_ptr<game::GameRecord> Record;
    /// The tables; also made the tables' current catalogue by SetDatabase.
    std::shared_ptr<DatabaseOperator> Database;
    DebugOperator Cheat;
    bool SystemJapanese = false;

    /// Installs the tables and makes them the tables' current catalogue.
    void SetDatabase(std::shared_ptr<DatabaseOperator> database);
};

}  // namespace game
