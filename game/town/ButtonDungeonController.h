#pragma once
#include "engine/core/Component.h"
#include "game/data/GameCodes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TownDirector;

/// One dungeon's button on the town map: opens that dungeon's entry dialog and shows how often it was
/// cleared in this run.
class ButtonDungeonController : public engine::Component {
  public:
    /// The tap: asks the town for this dungeon's entry dialog.
    void ButtonDungeon();
    /// Shows the clear mark; the count "x{n}" only from the second clear on.
    void ShowClearInfo(int clearNum);

    game::TownDirector* TownDirector = nullptr;
    game::DungeonCode DungeonCode = game::DungeonCode::None;
    engine::Text* DungeonNameText = nullptr;
    engine::Text* DifficultyText = nullptr;
    engine::GameObject* _clearObject = nullptr;
    engine::Text* _clearNum = nullptr;
};

}  // namespace game
