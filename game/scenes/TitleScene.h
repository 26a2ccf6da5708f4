#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the title scene "Title".
void RegisterTitleScene(engine::World& world);

}  // namespace game
