#pragma once
// Shared set-up of the quest, NPC and food panel tests: the shipped tables and a saved run in a
// dungeon field, a director that counts its refreshes, and the clip a sound code plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/IDirector.h"
#include "game/records/TeamRecord.h"

namespace uitest {

class CountingDirector : public game::IDirector {
  public:
    void UpdataStatus() override { ++refreshed; }
    game::CanvasUnitStatusController* GetStatusController() override { return nullptr; }
    int refreshed = 0;
};

class EventPanelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(scene.LoadShippedRun("plain_battle.json"), "");
        team = game::GameManager::TeamRecord();
        hero = game::GameManager::HeroRecord();
        ASSERT_TRUE(team && hero);
        team->DungeonRecord = std::make_shared<game::DungeonRecord>(game::DungeonCode::Plain, 3);
        ASSERT_GT(hero->GetLP(), 0);
    }

    // The clip a code plays, null when the clips are not built.
    static std::shared_ptr<engine::AudioClip> Clip(game::SECode code) {
        for (const auto& p : game::SoundManager::Instance()->SEParamsList)
            if (p.Code == code) return p.Clip;
        return nullptr;
    }
    static const std::shared_ptr<engine::AudioClip>& LastClip() {
        return game::SoundManager::Instance()->SESource->lastClip();
    }
    bool Active(const std::string& path) {
        engine::GameObject* o = engine::GameObject::Find(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) { return scene.driver.ReadText(path).value_or("<none>"); }

    UiTestScene scene;
    game::TeamRecord* team = nullptr;
    game::UnitRecord* hero = nullptr;
    CountingDirector director;
};

}  // namespace uitest
