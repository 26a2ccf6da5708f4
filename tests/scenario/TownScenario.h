#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/town/TownDirector.h"
#include "tests/support/CallbackStage.h"

namespace game::scenario {

/// The real town scene with the shipped content and panels, headless at a fixed step: a Blacksmith
/// run standing in town. Curtains are recorded; with `loadOnCurtain` they load the scene as well.
class TownScenario : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// A new run in town with that much money, no dungeon entered yet, no reward waiting.
    void NewRun(int money);
    /// Loads the town scene and runs its first frame.
    void Enter();
    /// Taps the UI object at that path; fails the test when it is not on screen.
    bool Tap(const std::string& path);
    bool Shown(const std::string& path) const { return driver.Find(path) != nullptr; }
    std::string TextOf(const std::string& path) const;

    TownDirector& Director() const { return *TownDirector::Instance; }

    static constexpr const char* INN = "TownCanvas/Safe/Inn/Button";
    static constexpr const char* CHEER = "TownCanvas/Safe/Cheer/Button";
    static constexpr const char* TRAINING = "TownCanvas/Safe/Training/Button";
    static constexpr const char* REMOVAL = "TownCanvas/Safe/Removal/Button";
    static constexpr const char* SHOP = "TownCanvas/Safe/Shop/Button";
    static constexpr const char* PLAIN = "TownCanvas/Safe/Map/DungeonPlain";
    static constexpr const char* GO = "TownDialogs/Safe/DungeonDialog/Window/GoButton";
    static constexpr const char* REVIEW = "TownDialogs/Safe/ReviewDialog/Window/ReviewButton";
    static constexpr const char* REVIEW_CANCEL = "TownDialogs/Safe/ReviewDialog/Window/CancelButton";

    engine::World world;
    engine::EventSystem events{world};
    engine::TestDriver driver{world, events};
    std::shared_ptr<DatabaseOperator> database;
    GameManager* manager = nullptr;
    testing::CallbackStage* stage = nullptr;
    std::vector<std::pair<SceneName, TransitionMode>> curtainScenes;
    bool loadOnCurtain = false;
    std::vector<std::string> openedUrls;
};

}  // namespace game::scenario
