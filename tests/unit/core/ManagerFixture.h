#pragma once
// A small world for game manager tests: a live manager with the record tests' catalogue, a fresh
// save record, an in-memory store, cleared hooks and a seeded random generator.
#include "../records/RecordFixture.h"
#include "engine/io/Prefs.h"
#include "game/core/GameManager.h"

namespace game::testing {

/// Test base: one world with the game manager, the record tests' catalogue and a new save record.
class ManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::UseMemoryBackend();
        engine::Random::InitState(1234);
        RecordHooks::Reset();
        world = std::make_unique<engine::World>();
        auto* object = engine::GameObject::Create("GameManager");
        manager = object->AddComponent<GameManager>();
        manager->SetDatabase(MakeDatabase());
        manager->SystemJapanese = false;
        GameManager::SetGameRecord(std::make_shared<GameRecord>());
    }

    void TearDown() override {
        RecordHooks::Reset();
        world->Clear();
        world.reset();
    }

    DatabaseOperator& Db() { return *manager->Database; }
    /// A new hero of the selected play record, as a run starts it.
    UnitRecord& NewHero() {
        GameManager::TeamRecord()->Init();
        return *GameManager::HeroRecord();
    }

    std::unique_ptr<engine::World> world;
    GameManager* manager = nullptr;
};

}  // namespace game::testing
