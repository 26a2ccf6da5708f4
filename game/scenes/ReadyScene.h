#pragma once

namespace engine {
class World;
}

namespace game {

/// Registers the preparation scene "Ready".
void RegisterReadyScene(engine::World& world);

}  // namespace game
