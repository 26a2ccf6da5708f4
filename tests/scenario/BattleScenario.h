#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleDirector.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/records/UnitRecord.h"

namespace game::scenario {

/// The real battle scene with the shipped content, driven headless at a fixed step: a Blacksmith
/// run in the Plain dungeon facing the monsters a test names.
class BattleScenario : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds a monster row for fixture fields: a copy of a shipped row under a new code.
    MonsterParams& AddMonsterRow(const std::string& code, const std::string& copyOf);
    /// Starts the run and lays out a field of these monsters (before the scene loads).
    void SetField(const std::vector<std::string>& monsters, BattleCategory category = BattleCategory::Normal);
    /// Loads the battle scene and runs its first frame.
    void Enter();
    /// Runs until the hand is dealt and the hero may play (at most 5 s).
    void WaitForHand();
    /// Runs until nothing is queued or resolving in the skill engine (at most `seconds`).
    void WaitIdle(double seconds = 10);
    /// Puts a card of the row into the hero's hand with its view; returns the card.
    SkillRecordPtr GiveCard(const std::string& id);
    /// The card view of a card, or null.
    ButtonCardController* ViewOf(const SkillRecordPtr& card) const;
    /// Path of a card view for the test driver.
    std::string PathOf(const ButtonCardController* view) const;
    /// Runs until the hero's turn has come back (after `ButtonEndTurn`); false on time-out.
    bool WaitNextHeroTurn(double seconds = 20);

    UnitRecord& Hero() const { return *GameManager::HeroRecord(); }
    UnitRecord& Monster(int index) const { return *GameManager::DungeonRecord()->Monsters.at(index); }
    BattleDirector& Director() const { return *BattleDirector::Instance; }

    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    // What the manager handed to the scene wiring.
    std::vector<SceneName> curtainScenes;
    std::vector<bool> results;
};

}  // namespace game::scenario
