#pragma once

namespace game {

class DungeonData;

/// Registers an object template for every scenery piece the dungeon table names: tiles and wall blocks
/// become unit boxes textured with the sprite of the same ID, decorations stand as upright pictures.
/// Names that already have a template keep it.
void RegisterSceneryTemplates(const DungeonData& dungeons);

}  // namespace game
