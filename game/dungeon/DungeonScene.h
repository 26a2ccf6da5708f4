#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the dungeon scene "Dungeon" and the scenery templates it builds its corridors from.
void RegisterDungeonScene(engine::World& world);
/// Builds the dungeon scene into the current world (what the registered scene does).
void BuildDungeonScene(engine::World& world);

}  // namespace game
