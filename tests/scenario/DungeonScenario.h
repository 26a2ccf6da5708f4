#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/dungeon/DungeonDirector.h"
#include "TestEventPanel.h"
#include "tests/support/CallbackStage.h"

namespace game::scenario {

/// The real dungeon scene with the shipped content, headless at a fixed step, its event panels played
/// by TestEventPanel: a Blacksmith run that has just entered the Plain.
class DungeonScenario : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// A new run standing at the entrance of the Plain, no reward waiting.
    void NewRun();
    /// Loads a save document from tests/fixtures/saves.
    void LoadFixture(const std::string& name);
    /// Loads the dungeon scene and runs its first frame.
    void Enter();
    /// Taps the forward button and runs until the junction is reached (the turn buttons or the food
    /// panel); false when it does not come.
    bool WalkToJunction();
    /// Taps a turn button (0 left, 1 right) and runs until the next floor's event chain has run.
    bool Turn(int direct);
    /// Whether the scene object at that path is on screen.
    bool Shown(const std::string& path) const;
    /// The open test panel, or null.
    TestEventPanel* OpenPanel() const;

    DungeonDirector& Director() const { return *DungeonDirector::Instance; }

    static constexpr const char* FORWARD = "DungeonCanvas/Safe/ButtonForward";
    static constexpr const char* LEFT = "DungeonCanvas/Safe/ButtonTurn/Left";
    static constexpr const char* RIGHT = "DungeonCanvas/Safe/ButtonTurn/Right";

    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    /// The scene flow's stage: curtains and results are caught here.
    testing::CallbackStage* stage = nullptr;
    TestEventPanel::Calls calls;
    std::vector<std::pair<SceneName, TransitionMode>> curtainScenes;
    std::vector<bool> results;
};

}  // namespace game::scenario
