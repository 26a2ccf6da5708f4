#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/battle/ISkillEffectView.h"
#include "game/battle/SkillDirector.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/UnitRecord.h"

namespace game::test {

/// One effect the skill engine asked to show, with the game time it was asked at.
struct ShownEffect {
    std::string Prefab;
    engine::Vector3 Position;
    int Number;
    Color Tint;
    double Time;
};

/// Stands in for the scene's views: remembers every effect and equipment flash it is asked for.
class RecordingView : public ISkillEffectView {
  public:
    void ShowEffect(const std::string& effectPrefab, const engine::Vector3& position, int number,
                    const Color& color) override;
    void BootEffectEquipment(const std::string& equipmentCode) override { Flashes.push_back(equipmentCode); }

    /// The shown effects of one template, in order.
    std::vector<ShownEffect> Of(const std::string& prefab) const;

    std::vector<ShownEffect> Shown;
    std::vector<std::string> Flashes;
};

/// The effect template the fixture's catalogue names for a condition code.
std::string ConditionEffect(ConditionCode code);

/// Builds a skill element; the remaining fields keep their defaults.
SkillElement Element(SkillCode code, TargetCode target, int base, int rate = 0,
                     PowerCode powerCode = PowerCode::None);

/// A run with a hero and a battle field, a scene engine and small tables authored per test.
///
/// Tests add the rows they need (AddSkill, AddCondition, ...) before creating the units and cards
/// that use them; the lists have room reserved so earlier rows never move.
class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds a skill row (category Special, no costs, unless set) with these use elements.
    SkillParams& AddSkill(const std::string& id, std::vector<SkillElement> useElements,
                          CategoryCode category = CategoryCode::Special);
    /// Adds a condition row with these effect codes, worn by nothing unless set.
    ConditionParams& AddCondition(const std::string& id, std::vector<ConditionCode> codes,
                                  ConditionCategory category = ConditionCategory::Good);
    /// Adds a condition row that fires `skill` on `event` and never wears off.
    ConditionParams& AddReaction(const std::string& id, SkillActionCode event, const std::string& skill);
    /// Adds an equipment row.
    EquipmentParams& AddEquipment(EquipmentCode code, int value = 0);
    /// Adds a monster row with the given life rate (100: 2 life per level plus 10).
    MonsterParams& AddMonster(const std::string& code, int vitalRate = 100);

    /// Creates the hero of the run.
    UnitRecord& CreateHero(JobCode job = JobCode::Savant);
    /// Lays out a battle field with one monster per code (level 5).
    std::vector<UnitRecord*> CreateMonsters(const std::vector<std::string>& codes, int level = 5);

    /// A new card of a row.
    SkillRecordPtr Card(const std::string& id, int level = 1, int power = 0) const;
    /// Queues a Use request and notes its outcome in `results`.
    void Use(const SkillRecordPtr& card, UnitRecord& user, UnitRecord* target = nullptr);
    /// Runs frames until the queue is empty, nothing resolves and the spacing has run out (at most
    /// `seconds`).
    void RunUntilIdle(double seconds = 30);

    engine::World world;
    std::shared_ptr<DatabaseOperator> database;
    std::unique_ptr<LocalRun> run;
    /// The hero fell (the run owner's loss).
    bool heroLost = false;
    SkillDirector* director = nullptr;
    RecordingView view;
    std::vector<SkillResultCode> results;
};

}  // namespace game::test
