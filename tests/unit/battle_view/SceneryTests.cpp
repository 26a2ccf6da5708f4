#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/BoxRenderer.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/CreateDirector.h"
#include "game/dungeon/WallController.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;

// Each test template makes an empty object named after itself, so a decoration can be told apart.
void Register(const std::string& name) {
    // The lambda keeps its own copy of the name, since the template is called long after Register
    // has returned. A decoration later shows which template made it through that name.
    PrefabData::RegisterTemplate(name,
                                 [name](Transform* parent) { return GameObject::Create(name, parent); });
}

// Gives a test a builder, an empty root and a part list with one template each for road, ground,
// wall and ceiling. Decorations and rotations start unset, so a test turns on just what it
// examines.
class SceneryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetConsoleEnabled(false);
        // Rotations may be drawn at random, so the fixed seed keeps their outcome the same in each
        // run.
        engine::Random::InitState(3);
        for (const char* name :
             {"road", "ground", "wall", "ceil", "deco_a", "deco_b", "deco_c", "door", "branch"})
            Register(name);
        builder = GameObject::Create("CreateDirector")->AddComponent<CreateDirector>();
        root = &GameObject::Create("Dungeon")->transform();
        parts.RoadPrefabs = {"road"};
        parts.GroundPrefabs = {"ground"};
        parts.WallPrefabs = {"wall"};
        parts.CeilPrefabs = {"ceil"};
    }
    void TearDown() override {
        world.Clear();
        // Templates are registered statically and would otherwise still be there for the next
        // test.
        PrefabData::ClearTemplates();
        engine::Debug::SetConsoleEnabled(true);
    }

    // Collects the root's direct children whose name begins with the prefix, in child order.
    // Decorations hang one level lower, under their piece, and so are never counted.
    std::vector<Transform*> Pieces(const std::string& prefix) const {
        std::vector<Transform*> out;
        for (Transform* child : root->children())
            if (child->gameObject().name().rfind(prefix, 0) == 0) out.push_back(child);
        return out;
    }
    // The decoration under a piece, or empty.
    static std::string Decoration(const Transform* piece) {
        // Looks at the first child alone, which is enough because the tests expect at most one
        // decoration on a piece.
        return piece->childCount() ? piece->GetChild(0)->gameObject().name() : "";
    }

    engine::World world;
    CreateDirector* builder = nullptr;
    Transform* root = nullptr;
    DungeonParts parts;
};

// The wall has 12 blocks across, from x -5.5 to 5.5, in rows at y 1 to 6, which makes the 72. The
// same number must be in WallObjects, because that list is what RemoveWall works through.
TEST_F(SceneryTest, BattleBackdropHasFloorAndSixRowsOfTwelveSidewaysWallBlocks) {
    builder->CreateBattle(parts, root);
    EXPECT_EQ(Pieces("Road_").size(), 24u);
    EXPECT_EQ(Pieces("Ground_").size(), 12u * 9u);
    ASSERT_EQ(Pieces("Wall_").size(), 72u);
    EXPECT_TRUE(Pieces("Ceil_").empty());
    EXPECT_EQ(builder->WallObjects().size(), 72u);

    Transform* first = root->Find("Wall_-5.5x1x11");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->localPosition.x, -5.5f);
    EXPECT_FLOAT_EQ(first->localPosition.y, 1);
    EXPECT_FLOAT_EQ(first->localPosition.z, 11);
    // Backdrop blocks are turned a quarter about y, the sideways placing of the test's name.
    EXPECT_FLOAT_EQ(first->localEulerAngles.y, 90);
    EXPECT_NE(root->Find("Wall_5.5x6x11"), nullptr);
    EXPECT_NE(root->Find("Road_0.5x1"), nullptr);
    EXPECT_NE(root->Find("Ground_-0.5x10"), nullptr);
}

// Checks the piece totals of a whole floor. A changed corridor length shows up as a difference in
// one of the summands below, which are kept apart for that purpose.
TEST_F(SceneryTest, CorridorFloorPlacesEveryKindWithTheCeilingAboveTheWalls) {
    builder->CreateDungeon(parts, root);
    // 24 main + 16 cross + 48 branch roads; ground 22 + 28 + 22 + 4 + 4 + 4; walls 3 rows of 22 + 30 + 22.
    EXPECT_EQ(Pieces("Road_").size(), 24u + 16u + 48u);
    EXPECT_EQ(Pieces("Ground_").size(), 22u + 28u + 22u + 12u);
    EXPECT_EQ(Pieces("Wall_").size(), 3u * (22u + 30u + 22u));
    EXPECT_EQ(Pieces("Ceil_").size(), 40u + 160u);
    Transform* ceil = root->Find("Ceil_-1.5x0");
    ASSERT_NE(ceil, nullptr);
    // Wall rows lie at y 1, 2 and 3, so the ceiling comes one unit above the top row.
    EXPECT_FLOAT_EQ(ceil->localPosition.y, 4);
    // The "branch" template is registered but `parts` does not list it, so nothing of that name
    // may appear.
    EXPECT_TRUE(Pieces("branch").empty());
}

// Three ways of having no usable road template: no entries, an empty name and a name nobody
// registered. None of them may stop the build, so the ground still has to be there.
TEST_F(SceneryTest, MissingTemplatesPlaceNothingOfThatKind) {
    struct Case {
        const char* name;
        std::vector<std::string> roads;
    };
    for (const Case& c : {Case{"no list", {}}, Case{"empty entry", {""}}, Case{"unregistered", {"nosuch"}}}) {
        SCOPED_TRACE(c.name);
        // Walks over a copy of the child list, because destroying objects may change the list
        // being walked.
        for (Transform* child : std::vector<Transform*>(root->children()))
            GameObject::Destroy(&child->gameObject());
        // Destroyed objects go at the end of a frame. Without this step the previous round's
        // pieces could still be found and counted as part of the new floor.
        world.Step(1);
        parts.RoadPrefabs = c.roads;
        builder->CreateDungeon(parts, root);
        EXPECT_TRUE(Pieces("Road_").empty());
        EXPECT_FALSE(Pieces("Ground_").empty());
    }
}

// Turning on the y flag for roads must leave their x and z angles, and the ground as a whole, at
// exactly 0.
TEST_F(SceneryTest, RotationFlagsTurnOnlyTheirAxesByQuarterTurns) {
    parts.IsRoadRotateY = true;
    builder->CreateDungeon(parts, root);
    bool turned = false;
    for (Transform* road : Pieces("Road_")) {
        const float y = road->localEulerAngles.y;
        EXPECT_EQ(road->localEulerAngles.x, 0);
        EXPECT_EQ(road->localEulerAngles.z, 0);
        EXPECT_TRUE(y == 0 || y == 90 || y == 180 || y == 270) << y;
        turned = turned || y != 0;
    }
    // Zero is one of the allowed angles, so this guards against a build in which no road turned at
    // all. Among 88 roads with a fixed seed the result is repeatable.
    EXPECT_TRUE(turned);
    for (Transform* ground : Pieces("Ground_")) EXPECT_EQ(ground->localEulerAngles.y, 0);
}

// With an interval of 3, tiles at z 0, 3, 6 and 9 get a decoration. The list position runs on from
// the left side to the right: the left takes a, b, c, a, so the right begins with b at z 0, c at z
// 3, a at z 6 and b at z 9.
TEST_F(SceneryTest, GroundIntervalDecorationsFollowTheListOnEligibleTilesOnly) {
    parts.GroundOption = {"deco_a", "deco_b", "deco_c"};
    parts.GroundOptionMarge = 3;
    builder->CreateDungeon(parts, root);
    // The main corridor is built first: left side z 0..10, then the right side.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Ground_-1.5x0", "deco_a"}, {"Ground_-1.5x3", "deco_b"}, {"Ground_-1.5x6", "deco_c"},
        {"Ground_-1.5x9", "deco_a"}, {"Ground_1.5x0", "deco_b"},  {"Ground_1.5x3", "deco_c"},
        {"Ground_1.5x9", "deco_b"},  {"Ground_-1.5x1", ""},       {"Ground_1.5x10", ""},
        {"Ground_-4.5x11", ""},      {"Ground_0.5x14", ""}};
    for (const auto& [name, decoration] : expected) {
        Transform* tile = root->Find(name);
        ASSERT_NE(tile, nullptr) << name;
        EXPECT_EQ(Decoration(tile), decoration) << name;
        // Decorations sit half a unit above the centre of their tile.
        if (!decoration.empty()) EXPECT_FLOAT_EQ(tile->GetChild(0)->localPosition.y, 0.5f);
    }
}

// An interval of 2 picks z 0, 2, 4 and so on, in the row at y 2. The neighbours checked below, z 1
// in the same row and z 0 in the rows beneath and above, stay bare.
TEST_F(SceneryTest, WallIntervalDecorationsGoOnlyOnTheMiddleRow) {
    parts.WallOption = {"door"};
    parts.WallOptionMarge = 2;
    builder->CreateDungeon(parts, root);
    int decorated = 0;
    for (Transform* wall : Pieces("Wall_")) {
        if (Decoration(wall).empty()) continue;
        ++decorated;
        EXPECT_FLOAT_EQ(wall->localPosition.y, 2) << wall->gameObject().name();
    }
    EXPECT_EQ(Decoration(root->Find("Wall_-2.5x2x0")), "door");
    EXPECT_EQ(Decoration(root->Find("Wall_-2.5x2x1")), "");
    EXPECT_EQ(Decoration(root->Find("Wall_-2.5x2x4")), "door");
    EXPECT_EQ(Decoration(root->Find("Wall_-2.5x1x0")), "");
    EXPECT_EQ(Decoration(root->Find("Wall_-2.5x3x0")), "");
    // Middle row: 2 sides x 6 of z 0..10, 2 x 8 of 15 blocks, 2 x 6 of 11 blocks.
    EXPECT_EQ(decorated, 12 + 16 + 12);
}

// Ground and wall decorations share one list position, although their lists can differ in length.
// A position of 2 left by a three-entry list has to wrap to 0 for the one-entry wall list; it is 0
// again afterwards, the sole valid position there.
TEST_F(SceneryTest, SharedCounterWrapsToTheShorterList) {
    parts.GroundOption = {"deco_a", "deco_b", "deco_c"};
    parts.GroundOptionMarge = 100;  // only count 0 qualifies
    parts.WallOption = {"door"};
    parts.WallOptionMarge = 100;
    // InstantiateWall is called directly here, so the parts and the parent that a Create call
    // would receive as arguments are set by hand.
    builder->Parts = parts;
    builder->Parts.DungeonTransform = root;
    builder->optionCount = 2;  // points past the wall list
    GameObject* block = builder->InstantiateWall(0, 2, 0, 0, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Decoration(&block->transform()), "door");
    EXPECT_EQ(builder->optionCount, 0);
}

// Blocks are marked from the end of the list, one per 0.15 s, so the first of the 72 gets its turn
// at 72 x 0.15 = 10.8 s.
TEST_F(SceneryTest, RemoveWallMarksTheLastBlockFirstEveryFifteenHundredths) {
    builder->CreateBattle(parts, root);
    // A copy, because the builder's own list is empty by the end. A marked block disappears after
    // a second, so each pointer is read within that time of its marking.
    const std::vector<WallController*> blocks = builder->WallObjects();
    ASSERT_EQ(blocks.size(), 72u);
    builder->RemoveWall();
    world.RunFor(0.16);
    EXPECT_TRUE(blocks.back()->isDelete);
    EXPECT_FALSE(blocks[70]->isDelete);
    world.RunFor(0.15);
    EXPECT_TRUE(blocks[70]->isDelete);
    EXPECT_FALSE(blocks.front()->isDelete);
    // Moves the clock to 10.75 s, just before the last turn; the next 0.1 s crosses it.
    world.RunFor(10.8 - 0.31 - 0.05);
    EXPECT_FALSE(blocks.front()->isDelete);
    world.RunFor(0.1);
    EXPECT_TRUE(blocks.front()->isDelete);
    EXPECT_TRUE(builder->WallObjects().empty());
}

// With no blocks recorded the removal has nothing to mark and must simply finish.
TEST_F(SceneryTest, RemoveWallWithoutABackdropEndsQuietly) {
    builder->RemoveWall();
    world.RunFor(0.5);
    EXPECT_TRUE(builder->WallObjects().empty());
}

// A block waits at full size until WallDelete is called, and the shrinking second counts from that
// call. It still exists after 0.95 s and is gone after 1.05 s.
TEST_F(SceneryTest, MarkedBlockShrinksToNothingInOneSecond) {
    GameObject* block = GameObject::Create("Wall", root);
    auto* wall = block->AddComponent<WallController>();
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(block->transform().localScale.x, 1);
    wall->WallDelete();
    world.RunFor(0.5);
    EXPECT_NEAR(block->transform().localScale.x, 0.5f, 0.02f);
    EXPECT_NEAR(block->transform().localScale.y, 0.5f, 0.02f);
    // Taken while the block exists, since its pointer may not be used after the removal.
    const int id = block->GetInstanceID();
    world.RunFor(0.45);
    EXPECT_NE(world.FindByInstanceId(id), nullptr);
    world.RunFor(0.1);
    EXPECT_EQ(world.FindByInstanceId(id), nullptr);
}

// Faces pressed against another block are left out; every face toward open space stays, whichever way
// each block was turned.
TEST_F(SceneryTest, CorridorBlocksDrawOnlyTheFacesTowardOpenSpace) {
    // The plain templates of SetUp have no renderer, so this test registers one whose boxes carry
    // the per-face visibility flags.
    PrefabData::RegisterTemplate("block", [](Transform* parent) {
        GameObject* piece = GameObject::Create("block", parent);
        piece->AddComponent<engine::BoxRenderer>();
        return piece;
    });
    parts.RoadPrefabs = parts.GroundPrefabs = parts.WallPrefabs = parts.CeilPrefabs = {"block"};
    // Turned blocks make the test harder: the face toward the corridor may then be any of the six,
    // so a flag cannot be read by direction alone.
    parts.IsWallRotateX = parts.IsWallRotateY = parts.IsWallRotateZ = true;
    builder->CreateDungeon(parts, root);
    // The face of the piece whose outward normal points along the given direction.
    auto visibleToward = [this](const char* name, engine::Vector3 direction) {
        Transform* piece = root->Find(name);
        if (!piece) ADD_FAILURE() << name << " missing";
        const auto* box = piece ? piece->gameObject().GetComponent<engine::BoxRenderer>() : nullptr;
        // The order has to match that of faceVisible, because the same index is used for both.
        static constexpr engine::Vector3 NORMALS[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                                       {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
        for (int f = 0; box && f < 6; ++f) {
            // Turns the face's normal into the root's space; as a direction it ignores the block's
            // position. After quarter turns one normal matches the wanted direction with a dot
            // product of 1 and the rest give 0 or -1, so 0.9 merely leaves room for rounding. A
            // block turned 180 degrees about y, for example, meets {1, 0, 0} with its {-1, 0, 0}
            // face.
            const engine::Vector3 n = piece->localMatrix().MultiplyVector(NORMALS[f]);
            if (engine::Dot(n, direction) > 0.9f) return box->faceVisible[f];
        }
        // Reached when the piece or its renderer is missing too, so a wrong name in the table
        // fails even where false is expected.
        ADD_FAILURE() << name << ": no face that way";
        return false;
    };
    struct Case {
        const char* piece;
        engine::Vector3 toward;
        bool visible;
    };
    const Case cases[] = {
        {"Wall_-2.5x2x5", {1, 0, 0}, true},   // into the corridor
        {"Wall_-2.5x2x5", {-1, 0, 0}, true},  // the back of the wall: nothing there
        {"Wall_-2.5x2x5", {0, 0, 1}, false},  // the next block of the row
        {"Wall_-2.5x2x5", {0, 0, -1}, false},
        {"Wall_-2.5x2x5", {0, 1, 0}, false},   // the row above
        {"Wall_-2.5x2x5", {0, -1, 0}, false},  // the row below
        {"Wall_-2.5x1x0", {0, 0, -1}, true},   // the row's open end
        {"Wall_-2.5x1x0", {0, -1, 0}, true},   // nothing under the bottom row
        {"Wall_-2.5x3x10", {0, 0, 1}, true},   // where the corridor widens
        {"Wall_-2.5x3x10", {0, 1, 0}, false},  // under the wide ceiling
        {"Road_-0.5x3", {1, 0, 0}, false},     // the other road tile
        {"Road_-0.5x3", {-1, 0, 0}, false},    // the ground beside it
        {"Road_-0.5x3", {0, 1, 0}, true},      // walked on
        {"Road_-0.5x3", {0, -1, 0}, true},
        {"Ground_-1.5x0", {-1, 0, 0}, true},  // the wall stands a row higher
        {"Ceil_-1.5x0", {1, 0, 0}, false},
        {"Ceil_-1.5x0", {-1, 0, 0}, true},
        {"Ceil_-1.5x0", {0, -1, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleToward(c.piece, c.toward), c.visible)
            << c.piece << " toward " << c.toward.x << "," << c.toward.y << "," << c.toward.z;

    // The battle backdrop's wall crumbles block by block, so every face of it stays.
    for (Transform* child : std::vector<Transform*>(root->children()))
        GameObject::Destroy(&child->gameObject());
    // Lets the corridor's pieces go before the backdrop is built, so the loop below sees backdrop
    // walls alone.
    world.Step(1);
    builder->CreateBattle(parts, root);
    for (Transform* wall : Pieces("Wall_"))
        for (bool visible : wall->gameObject().GetComponent<engine::BoxRenderer>()->faceVisible)
            EXPECT_TRUE(visible) << wall->gameObject().name();
}

}  // namespace
}  // namespace game
