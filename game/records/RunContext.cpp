/*
 * Answers the records' questions about the running game by walking down from one installed source:
 * game record, play record, team record, then hero or dungeon. Each step passes a null on, so a
 * caller tests only the pointer it gets back. The table hooks read the source when they are
 * called, so they follow whichever run is installed then. LocalRun installs itself and the hooks
 * when made, and removes both when destroyed if it is still the source.
 */
#include "game/records/RunContext.h"

#include "game/data/DatabaseOperator.h"
#include "game/data/MasterDataHooks.h"
#include "game/records/GameRecord.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"

namespace game {

game::GameRecord* RunContext::GameRecord() {
    return _source ? _source->GetGameRecord() : nullptr;
}

game::PlayRecord* RunContext::PlayRecord() {
    auto* record = GameRecord();
    return record ? &record->GetPlayRecord() : nullptr;
}

game::TeamRecord* RunContext::TeamRecord() {
    auto* play = PlayRecord();
    if (!play) return nullptr;
    // Init is not called here, so a run made this way has no prepared hero or fields until someone
    // calls it.
    if (!play->TeamRecord) play->TeamRecord = std::make_shared<game::TeamRecord>();
    return play->TeamRecord.get();
}

game::UnitRecord* RunContext::HeroRecord() {
    auto* team = TeamRecord();
    return team ? team->HeroRecord.get() : nullptr;
}

game::DungeonRecord* RunContext::DungeonRecord() {
    auto* team = TeamRecord();
    return team ? team->DungeonRecord.get() : nullptr;
}

const DatabaseOperator* RunContext::Data() {
    return _source ? _source->GetData() : nullptr;
}

const DebugOperator& RunContext::Debug() {
    // Static because a reference to it is returned and must outlive the call.
    static const DebugOperator off;
    return _source ? _source->GetDebug() : off;
}

int RunContext::LocalizeNoOf(const Source& source) {
    const DebugOperator& cheat = source.GetDebug();
    return MasterDataHooks::ChooseLocalizeNo(cheat.IsDebug, cheat.RawLocalize(), source.IsSystemJapanese());
}

void RunContext::InstallTableHooks() {
    auto& data = MasterDataHooks::Get();
    data.GetLocalizeNo = [] { return _source ? LocalizeNoOf(*_source) : 1; };
    data.GetHeroJob = [] {
        auto* hero = HeroRecord();
        return hero ? hero->JobCode() : JobCode::None;
    };
    data.GetSelectDifficulty = [] {
        auto* record = GameRecord();
        return record ? record->SelectDifficulty : 0;
    };
    data.DescribeHeroSkill = [](const std::string& skillId) {
        auto* hero = HeroRecord();
        if (!hero) return std::string();
        // A temporary card at the hero's own level, with power and order 0, just to build the
        // text.
        SkillRecord record(skillId, hero->GetLevelStatus()[0], 0, 0);
        return record.GetInfo(hero);
    };
}

LocalRun::LocalRun() : Record(std::make_shared<game::GameRecord>()) {
    RunContext::SetSource(this);
    RunContext::InstallTableHooks();
}

LocalRun::~LocalRun() {
    // A newer LocalRun may have taken over; the source and hooks then serve that one and must
    // stay.
    if (RunContext::GetSource() != this) return;
    RunContext::SetSource(nullptr);
    MasterDataHooks::Reset();
    // The catalogue is held as a raw pointer, so it is cleared before Database is released, unless
    // other tables are current.
    if (Database && DatabaseOperator::Current() == Database.get()) DatabaseOperator::SetCurrent(nullptr);
}

void LocalRun::SetDatabase(std::shared_ptr<DatabaseOperator> database) {
    Database = std::move(database);
    DatabaseOperator::SetCurrent(Database.get());
}

}  // namespace game
