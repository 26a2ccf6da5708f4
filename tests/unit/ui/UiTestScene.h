#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/TestDriver.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"

namespace uitest {

/// A headless scene for panel tests: a world with a game manager whose tables hold the shipped screen
/// labels (assets/text/ui.json) plus what a test adds, the shipped layout files, the artist's sprite
/// index when it is built, a silent sound manager and a driver that taps like a player.
class UiTestScene {
  public:
    UiTestScene();
    ~UiTestScene();

    /// Switches the language: 0 Japanese, 1 English.
    void SetLanguage(int no);
    /// Warnings logged since the scene started (missing texts, sprites, layout values).
    const std::vector<std::string>& Warnings() const { return warnings; }
    void ClearWarnings() { warnings.clear(); }
    /// Replaces the tables with the shipped ones and loads a saved run from tests/fixtures/saves;
    /// returns the reason when either fails.
    std::string LoadShippedRun(const std::string& saveFile);
    /// Whether the artist's sprite index could be loaded (screenshots need it).
    bool HasArt() const { return hasArt; }

    engine::World world;
    engine::EventSystem events;
    engine::TestDriver driver;
    game::GameManager* manager = nullptr;
    std::shared_ptr<game::DatabaseOperator> database;
    int language = 0;

  private:
    engine::SpriteAtlas atlas;
    bool hasArt = false;
    std::vector<std::string> warnings;
    int listener = -1;
};

/// The shipped label rows of assets/text/ui.json.
std::vector<game::LocalizeParams> ShippedUiLabels();

}  // namespace uitest
