#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the scene "Ending": the closing message and the credits after the last boss.
void RegisterEndingScene(engine::World& world);
/// The --autoplay move of the ending: a touch on the credits (faster, then the clear result).
bool PlayEnding();

}  // namespace game
