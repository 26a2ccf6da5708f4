/*
 * Lays out a corridor floor or a battle backdrop tile by tile from a part set. Both builders first
 * store the set and its parent in Parts, because the tile methods read everything from there and
 * create their pieces through Place. The corridor builder collects its pieces and, once all are
 * placed, hides the faces that touch. The backdrop builder instead records the instance IDs of its
 * wall blocks, which the removal routine later walks from the end. Ground and wall decorations
 * share one running counter, which carries on from one build to the next.
 */
#include "game/dungeon/CreateDirector.h"

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/BoxRenderer.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/WallController.h"

namespace game {

namespace {

// Shortest decimal form of a single float, as piece names use ("-0.5", "3", "11").
std::string Num(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

float QuarterTurn() {
    // The index draws below need Range to leave out its upper bound for integers; by the same rule
    // this gives 0, 90, 180 or 270.
    return static_cast<float>(engine::Random::Range(0, 4) * 90);
}

// One decoration out of a list by the template name; null when the name is not registered.
engine::GameObject* CreateOption(const std::string& name, engine::Transform* parent) {
    if (name.empty()) return nullptr;
    PrefabFactory factory = PrefabData::GetTemplate(name);
    return factory ? factory(parent) : nullptr;
}

// A block that fills its cell of the half-unit grid with opaque faces; null for anything else.
engine::BoxRenderer* SolidBlock(engine::GameObject* piece) {
    if (!piece) return nullptr;
    const engine::Vector3 scale = piece->transform().localScale;
    // A scaled, translucent or partly hidden block would not fully cover its neighbour's face, so
    // it must not count as filling the cell.
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) return nullptr;
    auto* box = piece->GetComponent<engine::BoxRenderer>();
    if (!box || box->color.a != 255) return nullptr;
    for (bool visible : box->faceVisible)
        if (!visible) return nullptr;
    return box;
}

// Cell of a position on the half-unit grid the pieces stand on, packed in one number.
int64_t CellKey(int64_t x, int64_t y, int64_t z) {
    // Each coordinate gets 20 bits, and the mask wraps negatives: x = -3.5 is cell -7, stored as
    // 1048569. Cells from -524288 to 524287 therefore keep distinct keys.
    return (x & 0xFFFFF) | (y & 0xFFFFF) << 20 | (z & 0xFFFFF) << 40;
}

bool OnGrid(engine::Vector3 p, int64_t cell[3]) {
    // Doubling turns half units into whole cells, so -2.5 becomes -5. The tolerance absorbs float
    // error; `cell` may be partly written when the result is false.
    const float at[3] = {p.x * 2, p.y * 2, p.z * 2};
    for (int k = 0; k < 3; ++k) {
        const float rounded = std::round(at[k]);
        if (std::fabs(at[k] - rounded) > 1e-3f) return false;
        cell[k] = static_cast<int64_t>(rounded);
    }
    return true;
}

}  // namespace

void CreateDirector::HideSharedFaces(const std::vector<engine::GameObject*>& pieces) {
    // A face pressed against a neighbouring block can never be seen, yet it would pass the turned-away
    // test from half the corridor and cost a face each: most of a floor's faces are such.
    std::unordered_set<int64_t> filled;
    filled.reserve(pieces.size() * 2);
    // This pass must finish before any face is hidden, since SolidBlock rejects a block with a
    // hidden face. Null pieces drop out there too. Local positions are comparable only because the
    // pieces share one parent.
    for (engine::GameObject* piece : pieces) {
        int64_t cell[3];
        if (SolidBlock(piece) && OnGrid(piece->transform().localPosition, cell))
            filled.insert(CellKey(cell[0], cell[1], cell[2]));
    }
    static constexpr engine::Vector3 NORMALS[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (engine::GameObject* piece : pieces) {
        engine::BoxRenderer* box = SolidBlock(piece);
        int64_t cell[3];
        if (!box || !OnGrid(piece->transform().localPosition, cell)) continue;
        const engine::Matrix4& turn = piece->transform().localMatrix();
        // The same index serves NORMALS and faceVisible, so the table must keep the renderer's
        // face order.
        for (int f = 0; f < 6; ++f) {
            // Pieces are turned by quarter turns, so a face's normal still points along an axis.
            const engine::Vector3 n = turn.MultiplyVector(NORMALS[f]);
            // Rounding removes the small error a rotation leaves. A normal turned by 45 degrees
            // rounds to two ones, and the next line skips it.
            const int64_t step[3] = {std::lround(n.x), std::lround(n.y), std::lround(n.z)};
            if (std::abs(step[0]) + std::abs(step[1]) + std::abs(step[2]) != 1) continue;
            // A unit block spans two cells, so its neighbour is two cells away. For a block at
            // (-2.5, 1, 0), cell (-5, 2, 0), the upward face is hidden if cell (-5, 4, 0) is
            // filled, which is the wall block at y = 2.
            if (filled.count(CellKey(cell[0] + 2 * step[0], cell[1] + 2 * step[1], cell[2] + 2 * step[2])))
                box->faceVisible[f] = false;
        }
    }
}

void CreateDirector::Start() {
    // CreateDungeon assigns its argument to Parts, so this is a self-assignment that DungeonParts
    // has to tolerate.
    if (IsTest) CreateDungeon(Parts, &transform());
}

engine::GameObject* CreateDirector::Place(const std::vector<std::string>& prefabs, const std::string& name,
                                          engine::Vector3 position, bool rotX, bool rotY, bool rotZ) {
    if (prefabs.empty()) return nullptr;
    const std::string& pick = prefabs[engine::Random::Range(0, static_cast<int>(prefabs.size()))];
    // An empty name is a legal draw and leaves the cell bare, so a list can hold random gaps.
    // Callers have to expect null from here.
    if (pick.empty()) return nullptr;
    PrefabFactory factory = PrefabData::GetTemplate(pick);
    if (!factory) return nullptr;
    engine::GameObject* piece = factory(Parts.DungeonTransform);
    if (!piece) return nullptr;
    piece->SetName(name);
    piece->transform().localPosition = position;
    // Each flagged axis draws its own quarter turn, in x, y, z order.
    const float ax = rotX ? QuarterTurn() : 0;
    const float ay = rotY ? QuarterTurn() : 0;
    const float az = rotZ ? QuarterTurn() : 0;
    piece->transform().localEulerAngles = {ax, ay, az};
    return piece;
}

const std::string& CreateDirector::NextOption(const std::vector<std::string>& options) {
    // `options` must not be empty; both callers check that first. If a five-entry ground list left
    // the counter at 3, a three-entry wall list restarts at entry 0 and leaves the counter at 1.
    if (optionCount >= static_cast<int>(options.size()) || optionCount < 0) optionCount = 0;
    const std::string& pick = options[optionCount];
    if (++optionCount >= static_cast<int>(options.size())) optionCount = 0;
    return pick;
}

engine::GameObject* CreateDirector::InstantiateRoad(float x, float z) {
    return Place(Parts.RoadPrefabs, "Road_" + Num(x) + "x" + Num(z), {x, 0, z}, Parts.IsRoadRotateX,
                 Parts.IsRoadRotateY, Parts.IsRoadRotateZ);
}

engine::GameObject* CreateDirector::InstantiateGround(float x, float z, int count, bool IsOption) {
    engine::GameObject* tile = Place(Parts.GroundPrefabs, "Ground_" + Num(x) + "x" + Num(z), {x, 0, z},
                                     Parts.IsGroundRotateX, Parts.IsGroundRotateY, Parts.IsGroundRotateZ);
    if (!tile || !IsOption || Parts.GroundOption.empty()) return tile;
    const auto& options = Parts.GroundOption;
    engine::GameObject* option = nullptr;
    // Without an interval, the draws 0 to 9 out of 100 decorate about one tile in ten, and `count`
    // plays no part. With an interval of 4, counts 0, 4 and 8 are decorated. A count of -1 gives a
    // remainder of -1 and so no decoration, except with an interval of 1.
    if (Parts.GroundOptionMarge <= 0) {
        if (engine::Random::Range(0, 100) <= 9)
            option = CreateOption(options[engine::Random::Range(0, static_cast<int>(options.size()))],
                                  &tile->transform());
    } else if (count % Parts.GroundOptionMarge == 0) {
        option = CreateOption(NextOption(options), &tile->transform());
    }
    if (option) {
        // Relative to the tile: half a unit above its centre, which is the top face of a unit
        // tile.
        option->transform().localPosition = {0, 0.5f, 0};
        option->transform().localEulerAngles = {0, engine::Random::Range(0.0f, 360.0f), 0};
    }
    return tile;
}

engine::GameObject* CreateDirector::InstantiateWall(float x, float y, float z, int count, bool IsSide) {
    engine::GameObject* block =
        Place(Parts.WallPrefabs, "Wall_" + Num(x) + "x" + Num(y) + "x" + Num(z), {x, y, z},
              Parts.IsWallRotateX, Parts.IsWallRotateY, Parts.IsWallRotateZ);
    if (!block) return nullptr;
    const auto& options = Parts.WallOption;
    if (!options.empty()) {
        engine::GameObject* option = nullptr;
        if (Parts.WallOptionMarge <= 0) {
            if (engine::Random::Range(0, 100) <= 9)
                option = CreateOption(options[engine::Random::Range(0, static_cast<int>(options.size()))],
                                      &block->transform());
        } else if (y == 2 && count % Parts.WallOptionMarge == 0) {
            option = CreateOption(NextOption(options), &block->transform());
            if (option) option->transform().localEulerAngles = {0, 0, 0};
        }
        if (option) option->transform().localPosition = {0, 0, 0};
    }
    // Added to the turn Place has drawn rather than replacing it.
    if (IsSide) block->transform().localEulerAngles.y += 90;
    return block;
}

engine::GameObject* CreateDirector::InstantiateCeil(float x, float z) {
    // Wall rows stand at y = 1 up to `hight`, so with 3 the ceiling lies at 4, directly on the top
    // row.
    return Place(Parts.CeilPrefabs, "Ceil_" + Num(x) + "x" + Num(z), {x, hight + 1, z}, Parts.IsCeilRotateX,
                 Parts.IsCeilRotateY, Parts.IsCeilRotateZ);
}

void CreateDirector::CreateDungeon(const DungeonParts& dungeonParts, engine::Transform* dungeonTransform) {
    Parts = dungeonParts;
    // Must follow the copy above, which would overwrite it. Place parents each piece to this
    // transform.
    Parts.DungeonTransform = dungeonTransform;
    std::vector<engine::GameObject*> pieces;

    // The road is a two-wide stem along z 0 to 11, a crossbar at z 12 and 13, and two arms from z
    // 14 to 25. Half steps are exact in a float, so the loops over x do reach their end values.
    for (float x : {-0.5f, 0.5f})
        for (int z = 0; z <= 11; ++z) pieces.push_back(InstantiateRoad(x, static_cast<float>(z)));
    for (float x = -3.5f; x <= 3.5f; x += 1)
        for (int z = 12; z <= 13; ++z) pieces.push_back(InstantiateRoad(x, static_cast<float>(z)));
    for (float x : {-3.5f, -2.5f, 2.5f, 3.5f})
        for (int z = 14; z <= 25; ++z) pieces.push_back(InstantiateRoad(x, static_cast<float>(z)));

    for (float x : {-1.5f, 1.5f})
        for (int z = 0; z <= 10; ++z) pieces.push_back(InstantiateGround(x, static_cast<float>(z), z, true));
    // Subtracting the strip's first z restarts the count at 0, so each strip begins its own
    // decoration interval.
    for (float x : {-4.5f, 4.5f})
        for (int z = 12; z <= 25; ++z)
            pieces.push_back(InstantiateGround(x, static_cast<float>(z), z - 12, true));
    for (float x : {-1.5f, 1.5f})
        for (int z = 15; z <= 25; ++z)
            pieces.push_back(InstantiateGround(x, static_cast<float>(z), z - 15, true));
    // The rows that close the junction pass -1 to stay out of the interval pattern.
    for (float x = -4.5f; x <= -1.5f; x += 1) pieces.push_back(InstantiateGround(x, 11, -1, true));
    for (float x = 1.5f; x <= 4.5f; x += 1) pieces.push_back(InstantiateGround(x, 11, -1, true));
    for (float x = -1.5f; x <= 1.5f; x += 1) pieces.push_back(InstantiateGround(x, 14, -1, true));

    // In each row, the walls at 2.5 line the stem, those at 5.5 the outer sides of the arms, and
    // those at 0.5 the block between the arms.
    for (float y = 1; y <= hight; y += 1) {
        for (float x : {-2.5f, 2.5f})
            for (int z = 0; z <= 10; ++z)
                pieces.push_back(InstantiateWall(x, y, static_cast<float>(z), z, false));
        for (float x : {-5.5f, 5.5f})
            for (int z = 11; z <= 25; ++z)
                pieces.push_back(InstantiateWall(x, y, static_cast<float>(z), z - 11, false));
        for (float x : {-0.5f, 0.5f})
            for (int z = 15; z <= 25; ++z)
                pieces.push_back(InstantiateWall(x, y, static_cast<float>(z), z - 15, false));
    }

    for (float x = -1.5f; x <= 1.5f; x += 1)
        for (int z = 0; z <= 9; ++z) pieces.push_back(InstantiateCeil(x, static_cast<float>(z)));
    for (float x = -4.5f; x <= 4.5f; x += 1)
        for (int z = 10; z <= 25; ++z) pieces.push_back(InstantiateCeil(x, static_cast<float>(z)));

    // Has to wait for the last tile, since a neighbour may come from any of the loops above.
    // Decorations and the branch piece are not in the list and keep their faces.
    HideSharedFaces(pieces);

    if (!Parts.BranchPrefab.empty()) {
        if (engine::GameObject* branch = CreateOption(Parts.BranchPrefab, dungeonTransform))
            branch->transform().localPosition = {0, 0, 14};
    }
}

void CreateDirector::CreateBattle(const DungeonParts& dungeonParts, engine::Transform* dungeonTransform) {
    Parts = dungeonParts;
    Parts.DungeonTransform = dungeonTransform;

    for (float x = -5.5f; x <= 5.5f; x += 1)
        for (int z = 0; z <= 1; ++z) InstantiateRoad(x, static_cast<float>(z));
    for (float x = -5.5f; x <= 5.5f; x += 1)
        for (int z = 2; z <= 9; ++z) InstantiateGround(x, static_cast<float>(z), -1, false);
    // Count 0 is a multiple of any interval, so with a positive interval this whole row is
    // decorated. The wall below passes 0 as well, which does the same for its second row.
    for (float x = -5.5f; x <= 5.5f; x += 1) InstantiateGround(x, 10, 0, true);

    _wallObjectList.clear();
    // Rows run from the bottom up and left to right, so removal from the end starts at the top
    // right. Shared faces are not hidden here: once a block goes, its neighbours' bare sides come
    // into view.
    for (float y = 1; y <= 6; y += 1)
        for (float x = -5.5f; x <= 5.5f; x += 1) {
            engine::GameObject* block = InstantiateWall(x, y, 11, 0, true);
            if (!block) continue;
            auto* wall = block->GetComponent<WallController>();
            // Added only when the template brings none, so a block does not end up with two.
            if (!wall) wall = block->AddComponent<WallController>();
            _wallObjectList.push_back(block->GetInstanceID());
        }
}

WallController* CreateDirector::Block(int instanceId) const {
    // The lookup can still find an object already marked as destroyed, hence the second test.
    engine::GameObject* object = gameObject().world().FindByInstanceId(instanceId);
    if (!object || object->IsDestroyed()) return nullptr;
    return object->GetComponent<WallController>();
}

std::vector<WallController*> CreateDirector::WallObjects() const {
    std::vector<WallController*> out;
    // Looked up afresh on each call, so the pointers are for immediate use and should not be
    // stored.
    for (int id : _wallObjectList)
        if (WallController* wall = Block(id)) out.push_back(wall);
    return out;
}

void CreateDirector::RemoveWall() {
    StartRoutine(RemoveWallRoutine());
}

engine::Routine CreateDirector::RemoveWallRoutine() {
    // A copy: a new backdrop built meanwhile replaces the list without disturbing this crumbling.
    const std::vector<int> blocks = _wallObjectList;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        // The wait comes first, and the block is looked up only after it because it may vanish in
        // between. A vanished block still costs its interval, so a full wall of 72 blocks takes
        // about 10.8 seconds.
        co_await engine::WaitSeconds(WALL_REMOVE_INTERVAL);
        if (WallController* wall = Block(*it)) wall->WallDelete();
    }
    _wallObjectList.clear();
}

}  // namespace game
