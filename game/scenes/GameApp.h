#pragma once

#include <memory>
#include <string>

namespace engine {
class SpriteAtlas;
class World;
}  // namespace engine

namespace game {

class DatabaseOperator;

/// Everything the game reads before its first frame: the tables and the pictures.
struct GameContent {
    std::shared_ptr<DatabaseOperator> database;
    std::shared_ptr<engine::SpriteAtlas> atlas;
};

/// Where designer content and generated art and sound are read from.
std::string ContentDir();
std::string GeneratedDir();

/// Loads and checks the tables and the pictures and makes them current; on failure says why (one
/// line per problem) and leaves nothing half-installed.
bool LoadGameContent(GameContent& content, std::string* error);
/// Registers the boot scene, the managers, the panels and every built scene; the boot scene is loaded next.
void RegisterGame(engine::World& world, const GameContent& content, bool autoplay);

/// Runs the game: options, content, managers, scenes, then the frame loop. Returns the exit status.
int RunGame(int argc, const char* const* argv);

}  // namespace game
