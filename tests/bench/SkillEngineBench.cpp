// How fast the skill engine resolves a scripted battle on the fixed-step clock: every frame is run
// back to back, so the figure is game seconds simulated per wall-clock second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/ConditionRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace {

using namespace game;

// Times a scripted battle against a small set of tables built in memory. Make, Row and Condition
// fill single table rows, Tables ties them together by ID, and BM_ScriptedBattle queues skill
// requests on the director and steps the world until they are worked off. The tables are built
// once and shared by every iteration, while the world, the records and the random seed are set
// anew each time, so the iterations start alike. Setup and teardown of the world lie inside the
// timed loop, but the game seconds count only the turns.
SkillElement Make(SkillCode code, TargetCode target, int base, int rate = 0,
                  PowerCode power = PowerCode::None) {
    SkillElement e;
    e.SkillCode = code;
    e.Target = target;
    e.BaseValue = base;
    e.RateValue = rate;
    e.PowerCode = power;
    return e;
}

// The ID also serves as both names. They are copied from row.ID because the parameter has already
// been moved from at that point.
SkillParams Row(std::string id, CategoryCode category, std::vector<SkillElement> elements, int sp = 0) {
    SkillParams row;
    row.ID = std::move(id);
    row.Names = {row.ID, row.ID};
    row.CategoryCode = category;
    row.SkillPoint = sp;
    row.UseElement = std::move(elements);
    return row;
}

// Category and amount are fixed for these rows; what varies is the codes, the wear and the
// reaction. The skill is the ID of another row, so it has to match one that Tables adds.
ConditionParams Condition(std::string id, std::vector<ConditionCode> codes, DicreaseCode wear,
                          SkillActionCode boot = SkillActionCode::None, std::string skill = {}) {
    ConditionParams row;
    row.ID = std::move(id);
    row.Names = {row.ID, row.ID};
    row.Category = ConditionCategory::Good;
    row.conditionCodes = std::move(codes);
    row.Dicrease = wear;
    row.DicreaseAmount = DicreaseAmountCode::Minus;
    row.bootCode = boot;
    row.skill = std::move(skill);
    return row;
}

// The rows refer to each other by plain strings: Focus names Might, Thorns names Spikes and Blob
// names Bite. The battle's script and its monsters use these IDs too, so a rename has to be made
// in every place.
std::shared_ptr<DatabaseOperator> Tables() {
    auto db = std::make_shared<DatabaseOperator>();
    auto& skills = db->SkillData.HeroSkillList;
    SkillElement slash = Make(SkillCode::Damage, TargetCode::Enemy, 3, 100, PowerCode::Physical);
    // Make has no parameter for these two fields. They are set before the push because the braced
    // list copies the element, and a later change to slash would not reach the table.
    slash.LevelCode = LevelCode::BaseRateUP;
    slash.boot = 2;
    skills.push_back(Row("Slash", CategoryCode::AttackPhysical, {slash}, 1));
    skills.push_back(
        Row("Sweep", CategoryCode::AttackRange, {Make(SkillCode::Damage, TargetCode::EnemyAll, 4)}, 1));
    skills.push_back(Row("Brace", CategoryCode::Guard,
                         {Make(SkillCode::Guard, TargetCode::Self, 4, 100, PowerCode::Guard)}));
    skills.push_back(
        Row("Focus", CategoryCode::Special,
            {Make(SkillCode::Charge, TargetCode::Self, 2), Make(SkillCode::Condition, TargetCode::Self, 1)}));
    // Index 1 is the Condition element of Focus. This has to directly follow the push of Focus,
    // since back() means whichever row was added last.
    skills.back().UseElement[1].Key = "Might";
    skills.push_back(Row(
        "Drink", CategoryCode::Recovery,
        {Make(SkillCode::Recovery, TargetCode::Self, 6), Make(SkillCode::SkillPoint, TargetCode::Self, 2)}));
    auto& monsterSkills = db->SkillData.MonsterSkillList;
    monsterSkills.push_back(
        Row("Bite", CategoryCode::AttackPhysical, {Make(SkillCode::Damage, TargetCode::Enemy, 3)}));
    auto& conditionSkills = db->SkillData.ConditionSkillList;
    conditionSkills.push_back(
        Row("Spikes", CategoryCode::None, {Make(SkillCode::Damage, TargetCode::Counter, 1)}));
    // Applies to Spikes, the row just pushed; Row leaves this flag at its default.
    conditionSkills.back().IsCondition = true;

    db->ConditionData.GoodConditionList.push_back(
        Condition("Might", {ConditionCode::AttackUp}, DicreaseCode::Boot));
    db->ConditionData.GoodConditionList.push_back(
        Condition("Thorns", {}, DicreaseCode::None, SkillActionCode::DefenseClose, "Spikes"));

    MonsterParams blob;
    blob.UnitCode = "Blob";
    blob.MonsterNames = {"Blob", "Blob"};
    blob.VitalRate = 150;
    blob.Skills = {"Bite"};
    blob.IsRandomSkillOrder = false;
    db->MonsterData.MonsterList.push_back(blob);
    return db;
}

// One scripted battle: the hero plays its cards each turn, every living monster bites back (a hit
// that sets off the hero's counter), until the monsters fall or the turn limit.
void BM_ScriptedBattle(benchmark::State& state) {
    // Keeps console output out of the measured time.
    engine::Debug::SetConsoleEnabled(false);
    auto db = Tables();
    const char* script[] = {"Focus", "Slash", "Sweep", "Brace", "Drink"};
    double gameSeconds = 0;
    int64_t requests = 0;
    int64_t monstersLeft = 0;
    for (auto _ : state) {
        engine::World world;
        // The same seed in each iteration makes the random draws start from the same point, so the
        // timings compare like with like.
        engine::Random::InitState(11);
        RecordHooks::Reset();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->Database = db;
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
        auto* director = engine::GameObject::Create("SkillDirector")->AddComponent<SkillDirector>();
        TeamRecord& team = *GameManager::TeamRecord();
        team.HeroRecord = std::make_shared<UnitRecord>(JobCode::Lumberjack, 0);
        UnitRecord& hero = *team.HeroRecord;
        // Thorns carries the DefenseClose reaction with the skill Spikes, whose damage targets
        // Counter, so the monsters' bites give the engine nested work beyond the queued requests.
        hero.ConditionRecord().SetCondition("Thorns", 1);
        team.DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
        for (int i = 0; i < 3; ++i)
            team.DungeonRecord->Monsters.push_back(std::make_shared<UnitRecord>("Blob", i, 6, i));
        auto& monsters = team.DungeonRecord->Monsters;

        // Runs frames until the director is both idle and out of requests. Both tests are needed,
        // as the queue may be empty while the last skill is still running. With nothing queued or
        // running it steps no frame.
        auto settle = [&] {
            while (director->IsBooting() || director->QueuedCount() > 0) world.Step(1);
        };
        // Read after the setup, so that only the turns count as game time.
        const double start = engine::Time::timeAsDouble();
        // A turn queues five hero skills and at most three bites, so a battle makes at most 20 * 8
        // = 160 requests.
        for (int turn = 0; turn < 20 && hero.GetLP() > 0; ++turn) {
            hero.AddPoint(PointCode::SkillPoint, UnitRecord::BASE_SKILLPOINT);
            // All five requests are queued before a single frame runs; settle then works through
            // them.
            for (const char* id : script) {
                director->SetSkill(SkillStatus(std::make_shared<SkillRecord>(id, 2, 0, 0), BootCode::Use,
                                               &hero, nullptr, nullptr));
                ++requests;
            }
            settle();
            // Looked at after the hero's skills have settled, so a monster that fell this turn
            // does not bite. If none is left, the second settle has no new request to wait for and
            // the battle ends.
            bool anyAlive = false;
            for (auto& m : monsters)
                if (m->GetLP() > 0) {
                    anyAlive = true;
                    director->SetSkill(
                        SkillStatus(m->GetNextSkill(true), BootCode::Use, m.get(), nullptr, nullptr));
                    ++requests;
                }
            settle();
            if (!anyAlive) break;
        }
        // Adding the difference keeps the sum right whether or not the clock starts from zero in
        // each new world.
        gameSeconds += engine::Time::timeAsDouble() - start;
        // Adds 0 to 3 per battle and is averaged below; it shows when a change to the rules or the
        // tables alters how the battle ends.
        for (auto& m : monsters) monstersLeft += m->GetLP() > 0 ? 1 : 0;
        benchmark::DoNotOptimize(hero.GetLP());
        world.Clear();
        RecordHooks::Reset();
    }
    // The library divides a rate by the measured time: 60 game seconds in 2 measured seconds show
    // as 30.
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    // Averages divide by the iterations: 1200 requests over 10 battles show as 120.
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
    state.counters["monsters_left"] =
        benchmark::Counter(static_cast<double>(monstersLeft), benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScriptedBattle)->Unit(benchmark::kMillisecond);

}  // namespace
