#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the battle scene "Battle" and the templates it draws with (scenery, cards, effects).
void RegisterBattleScene(engine::World& world);
/// Builds the battle scene into the current world (what the registered scene does).
void BuildBattleScene(engine::World& world);

}  // namespace game
