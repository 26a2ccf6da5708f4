#pragma once

namespace engine {
class World;
}

namespace game {

/// Options of the whole game that scenes consult.
struct GameOptions {
    bool autoplay = false;  // a bot plays through the scenes
};

/// Registers every scene that is built (besides the boot scene) and, with autoplay, the bot.
void RegisterGameScenes(engine::World& world, const GameOptions& options);

}  // namespace game
