#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/data/DungeonParts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WallController;

/// Builds the tiled scenery of a dungeon floor or a battle backdrop from a dungeon's part set and
/// lets the backdrop's wall crumble.
class CreateDirector : public engine::Component {
  public:
    static constexpr float WALL_REMOVE_INTERVAL = 0.15f;

    /// Builds the part set under its own parent when testing a part set.
    void Start() override;

    /// Builds one T-shaped corridor floor under `dungeonTransform`.
    void CreateDungeon(const DungeonParts& dungeonParts, engine::Transform* dungeonTransform);
    /// Builds a battle backdrop (floor and a six-row wall) under `dungeonTransform`.
    void CreateBattle(const DungeonParts& dungeonParts, engine::Transform* dungeonTransform);
    /// Starts the crumbling of the backdrop's wall, last block first.
    void RemoveWall();

    /// Places one road tile; null when the set gives none.
    engine::GameObject* InstantiateRoad(float x, float z);
    /// Places one ground tile, with a decoration when allowed and chosen.
    engine::GameObject* InstantiateGround(float x, float z, int count, bool IsOption);
    /// Places one wall block, decorated when chosen and turned when on a side.
    engine::GameObject* InstantiateWall(float x, float y, float z, int count, bool IsSide);
    /// Places one ceiling tile.
    engine::GameObject* InstantiateCeil(float x, float z);

    /// The blocks of the last battle backdrop's wall still standing and not yet marked, in creation
    /// order.
    std::vector<WallController*> WallObjects() const;

    float hight = 3;
    bool IsTest = false;
    DungeonParts Parts;
    int optionCount = 0;

  private:
    engine::GameObject* Place(const std::vector<std::string>& prefabs, const std::string& name,
                              engine::Vector3 position, bool rotX, bool rotY, bool rotZ);
    /// The next interval decoration of `options`, wrapped to that list when the shared counter ran past
    /// its end (the other list may be longer).
    const std::string& NextOption(const std::vector<std::string>& options);
    engine::Routine RemoveWallRoutine();
    /// Leaves out the faces of blocks that touch another block (the floor's pieces never move).
    void HideSharedFaces(const std::vector<engine::GameObject*>& pieces);

    /// Looks a listed block up again: a block may have been destroyed with its parent meanwhile.
    WallController* Block(int instanceId) const;

    // Instance IDs of the wall blocks rather than pointers, so a backdrop destroyed under the list never
    // leaves it dangling.
    std::vector<int> _wallObjectList;
};

}  // namespace game
