/*
 * Builds a small battle in memory for the tests to play in. SetUp makes an empty database, a run
 * that uses it and a SkillDirector that reports to the recording view. A test then adds its rows,
 * creates units and cards, queues requests with Use and steps frames with RunUntilIdle; outcomes
 * collect in `results` and effects in `view`. The steps must come in that order, because units and
 * cards refer to rows by ID and requests resolve only while the world is stepped.
 */
#include "BattleFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/records/GameRecord.h"
#include "game/records/DungeonRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/TeamRecord.h"

namespace game::test {

namespace {
// Capacity reserved in each table. The Add helpers return references into these vectors, so growth
// past this size would move the rows and leave those references dangling.
constexpr size_t ROOM = 64;
}

void RecordingView::ShowEffect(const std::string& effectPrefab, const engine::Vector3& position, int number,
                               const Color& color) {
    Shown.push_back({effectPrefab, position, number, color, engine::Time::timeAsDouble()});
}

std::vector<ShownEffect> RecordingView::Of(const std::string& prefab) const {
    std::vector<ShownEffect> out;
    for (const auto& e : Shown)
        if (e.Prefab == prefab) out.push_back(e);
    return out;
}

std::string ConditionEffect(ConditionCode code) {
    // The prefix keeps the template's name different from the catalogue entry's `_id`, so a test
    // can tell which of the two reached the view.
    return "fx_condition_" + ToString(code);
}

SkillElement Element(SkillCode code, TargetCode target, int base, int rate, PowerCode powerCode) {
    SkillElement e;
    e.SkillCode = code;
    e.Target = target;
    e.BaseValue = base;
    e.RateValue = rate;
    e.PowerCode = powerCode;
    // The effect is named after the skill code, so Drain shows "DrainEffect", the name tests pass
    // to RecordingView::Of.
    e.EffectPrefab = ToString(code) + "Effect";
    return e;
}

void BattleFixture::SetUp() {
    engine::Debug::SetConsoleEnabled(false);
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    engine::Random::InitState(7);
    RecordHooks::Reset();
    database = std::make_shared<DatabaseOperator>();
    database->SkillData.OtherSkillList.reserve(ROOM);
    database->ConditionData.GoodConditionList.reserve(ROOM);
    database->ConditionData.BadConditionList.reserve(ROOM);
    database->ConditionData.NeutralConditionList.reserve(ROOM);
    database->ConditionData.DungeonConditionList.reserve(ROOM);
    database->EquipmentData.EquipmentList.reserve(ROOM);
    database->MonsterData.MonsterList.reserve(ROOM);
    // Every condition code has an effect template of its own, so the tests can watch which codes were
    // asked by the templates the view is handed.
    for (const auto& entry : CodeNames<ConditionCode>()) {
        PrefabParams effect;
        effect._id = std::string(entry.Name);
        effect._prefab = ConditionEffect(entry.Value);
        // The factory returns null because the tests need just a registered name; no object is
        // built for these effects.
        PrefabData::RegisterTemplate(effect._prefab,
                                     [](engine::Transform*) -> engine::GameObject* { return nullptr; });
        database->PrefabData.EffectPrefabList.push_back(effect);
    }

    run = std::make_unique<LocalRun>();
    run->Database = database;
    // The hook holds this fixture's pointer, so TearDown has to reset the hooks before the fixture
    // goes away.
    RecordHooks::Get().HeroLost = [this] { heroLost = true; };

    auto* engineObject = engine::GameObject::Create("SkillDirector");
    director = engineObject->AddComponent<SkillDirector>();
    director->HeroStatus = &view;
}

void BattleFixture::TearDown() {
    // The world is emptied while the run and its database still exist, so whatever it tears down
    // can still reach them.
    world.Clear();
    run.reset();
    RecordHooks::Reset();
    engine::Debug::SetConsoleEnabled(true);
}

SkillParams& BattleFixture::AddSkill(const std::string& id, std::vector<SkillElement> useElements,
                                     CategoryCode category) {
    auto& list = database->SkillData.OtherSkillList;
    // The check comes before the insert: with 63 rows the 64th still fits, and the next call is
    // reported as a failure.
    EXPECT_LT(list.size(), ROOM);
    SkillParams& row = list.emplace_back();
    row.ID = id;
    row.Names = {id, id};
    row.CategoryCode = category;
    row.UseElement = std::move(useElements);
    return row;
}

ConditionParams& BattleFixture::AddCondition(const std::string& id, std::vector<ConditionCode> codes,
                                             ConditionCategory category) {
    // Just Bad has its own branch; any other category passed in, such as Song, lands in the good
    // list.
    auto& list = category == ConditionCategory::Bad ? database->ConditionData.BadConditionList
                                                    : database->ConditionData.GoodConditionList;
    EXPECT_LT(list.size(), ROOM);
    ConditionParams& row = list.emplace_back();
    row.ID = id;
    row.Names = {id, id};
    row.Category = category;
    row.conditionCodes = std::move(codes);
    return row;
}

ConditionParams& BattleFixture::AddReaction(const std::string& id, SkillActionCode event,
                                            const std::string& skill) {
    auto& list = database->ConditionData.NeutralConditionList;
    EXPECT_LT(list.size(), ROOM);
    ConditionParams& row = list.emplace_back();
    row.ID = id;
    row.Names = {id, id};
    row.Category = ConditionCategory::Neutral;
    row.bootCode = event;
    row.skill = skill;
    return row;
}

EquipmentParams& BattleFixture::AddEquipment(EquipmentCode code, int value) {
    auto& list = database->EquipmentData.EquipmentList;
    EXPECT_LT(list.size(), ROOM);
    EquipmentParams& row = list.emplace_back();
    // The row's ID is the name of the code, so an EquipmentStatus made with "Dropper" refers to
    // the row for EquipmentCode::Dropper.
    row.ID = ToString(code);
    row.Names = {row.ID, row.ID};
    row._value = value;
    return row;
}

MonsterParams& BattleFixture::AddMonster(const std::string& code, int vitalRate) {
    auto& list = database->MonsterData.MonsterList;
    EXPECT_LT(list.size(), ROOM);
    MonsterParams& row = list.emplace_back();
    row.UnitCode = code;
    row.MonsterNames = {code, code};
    row.VitalRate = vitalRate;
    // A new monster knows just "Wait", so a test that lets it act needs a skill row of that name
    // or must replace this list.
    row.Skills = {"Wait"};
    row.IsRandomSkillOrder = false;
    return row;
}

UnitRecord& BattleFixture::CreateHero(JobCode job) {
    TeamRecord* team = RunContext::TeamRecord();
    // A further call replaces the run's hero, so a reference from an earlier call must not be used
    // after it.
    team->HeroRecord = std::make_shared<UnitRecord>(job, 0);
    UnitRecord& hero = *team->HeroRecord;
    hero.AddPoint(PointCode::SkillPoint, UnitRecord::BASE_SKILLPOINT);
    hero.AddPoint(PointCode::ArrowPoint, UnitRecord::BASE_ARROWPOINT);
    hero.AddPoint(PointCode::MaterialPoint, UnitRecord::BASE_MATERIALPOINT);
    return hero;
}

std::vector<UnitRecord*> BattleFixture::CreateMonsters(const std::vector<std::string>& codes, int level) {
    TeamRecord* team = RunContext::TeamRecord();
    // Each call lays out a new field. The field owns the monsters; the returned pointers are valid
    // as long as it keeps them.
    team->DungeonRecord = std::make_shared<DungeonRecord>(DungeonCode::Plain, 1);
    std::vector<UnitRecord*> out;
    const int count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        // A lone monster stands at position 1, the middle; several take positions 0, 1, 2 and so
        // on, matching their index.
        auto monster = std::make_shared<UnitRecord>(codes[i], i, level, count == 1 ? 1 : i);
        out.push_back(monster.get());
        team->DungeonRecord->Monsters.push_back(std::move(monster));
    }
    return out;
}

SkillRecordPtr BattleFixture::Card(const std::string& id, int level, int power) const {
    return std::make_shared<SkillRecord>(id, level, power, 0);
}

void BattleFixture::Use(const SkillRecordPtr& card, UnitRecord& user, UnitRecord* target) {
    // This just queues the request. User and target are passed by address and must stay alive
    // until the callback has stored the outcome.
    director->SetSkill(SkillStatus(card, BootCode::Use, &user, target,
                                   [this](SkillResultCode result) { results.push_back(result); }));
}

void BattleFixture::RunUntilIdle(double seconds) {
    // One frame counts as 1/60 s, so the default 30 s allows 1800 frames.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // Stepping before the check gives a request queued just now a frame to start.
        world.Step(1);
        if (!director->IsBooting() && director->QueuedCount() == 0) {
            // Let the spacing run out too, so the next request starts on the next frame.
            world.Step(static_cast<int>(SkillDirector::SKILLACTION_INTERVAL * 60) + 1);
            return;
        }
    }
    ADD_FAILURE() << "the skill engine did not settle within " << seconds << " s";
}

}  // namespace game::test
