#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the town scene "Town".
void RegisterTownScene(engine::World& world);
/// Builds the town scene into the current world (what the registered scene does).
void BuildTownScene(engine::World& world);

}  // namespace game
