#pragma once

namespace game {

class GameManager;

/// Connects the game manager's scene hooks (curtain, music, result panel, tutorial) to the scene
/// objects and panels of the game.
void WireGameManager(GameManager& manager);

}  // namespace game
