#pragma once
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

/// The scenery pieces of one dungeon: template names of its tiles and decorations and their turns.
class DungeonParts {
  public:
    /// Parent of every created piece; set by the scenery builder on each build, never loaded.
    engine::Transform* DungeonTransform = nullptr;
    std::vector<std::string> RoadPrefabs;
    bool IsRoadRotateX = false, IsRoadRotateY = false, IsRoadRotateZ = false;
    std::vector<std::string> GroundPrefabs;
    bool IsGroundRotateX = false, IsGroundRotateY = false, IsGroundRotateZ = false;
    std::vector<std::string> GroundOption;
    int GroundOptionMarge = 0;
    std::vector<std::string> WallPrefabs;
    bool IsWallRotateX = false, IsWallRotateY = false, IsWallRotateZ = false;
    std::vector<std::string> WallOption;
    int WallOptionMarge = 0;
    std::vector<std::string> CeilPrefabs;
    bool IsCeilRotateX = false, IsCeilRotateY = false, IsCeilRotateZ = false;
    /// Template placed at the junction; empty for none.
    std::string BranchPrefab;
};

}  // namespace game
