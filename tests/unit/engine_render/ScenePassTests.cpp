/*
 * Checks what ScenePass draws for a world of boxes, quads and billboards seen by one camera: which
 * faces are culled, split, clipped and darkened, and in what order they land in the draw list. The
 * later fixtures build on the first and deal with scenery the pass keeps between frames. They
 * reuse one pass over many builds and compare its list with that of a brand-new pass, which has
 * nothing kept, so a stale result shows as a difference. Keeping starts only after several
 * unchanged builds, so those tests settle the scene before they change it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/ScenePass.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Holds a world with a main camera at the origin looking along +Z, and one pass and list shared by
// the builds of a test. The world is declared first, so it is destroyed after the pass that was
// built from it.
class ScenePassTest : public ::testing::Test {
  protected:
    ScenePassTest() {
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        camera->SetAsMain();
        camera->fogStart = 100;  // no darkening unless a test asks for it
        camera->fogEnd = 200;
    }
    GameObject* Box(Vector3 at, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
        GameObject* o = world.CreateObject("Box");
        o->transform().localPosition = at;
        o->transform().localEulerAngles = euler;
        o->transform().localScale = scale;
        o->AddComponent<BoxRenderer>();
        return o;
    }
    // Unrotated, the quad shows its front to the camera; a turn of 180 about Y shows its back. It
    // returns the renderer, unlike Box, so that tests can change its colour, sprite or sides.
    QuadRenderer* Quad(Vector3 at, Vector3 euler = {}, float size = 1,
                       SDL_Color color = {255, 255, 255, 255}) {
        GameObject* o = world.CreateObject("Quad");
        o->transform().localPosition = at;
        o->transform().localEulerAngles = euler;
        o->transform().localScale = {size, size, size};
        auto* q = o->AddComponent<QuadRenderer>();
        q->color = color;
        return q;
    }
    // The list is emptied first, so its counts belong to this build alone. The pass is not reset:
    // whatever it kept from earlier builds takes part in this one.
    void Build() {
        list.Clear();
        pass.Build(world, *camera, list);
    }
    World world;
    Camera* camera = nullptr;
    ScenePass pass;
    DrawList list;
};

struct FaceCase {
    const char* what;
    Vector3 position;
    int visibleFaces;
};

// ScenePassTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BoxCulling : public ScenePassTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BoxCulling, OnlyFacesTurnedTowardsTheCameraAreKept) {
    Box(GetParam().position);
    Build();
    EXPECT_EQ(pass.stats().faces, GetParam().visibleFaces) << GetParam().what;
    EXPECT_EQ(pass.stats().faces + pass.stats().culledFaces, 6) << GetParam().what;
    // Two triangles a face holds only while no face is split, so the boxes stand far enough away
    // to stay whole.
    EXPECT_EQ(list.TriangleCount(), 2 * GetParam().visibleFaces) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Positions, BoxCulling,
                         ::testing::Values(FaceCase{"straight ahead", {0, 0, 4}, 1},
                                           FaceCase{"ahead and to the right", {1.5f, 0, 5}, 2},
                                           FaceCase{"ahead, right and above", {1.5f, 1.5f, 6}, 3}));

TEST_F(ScenePassTest, ObjectsOutsideTheViewAreCulledWhole) {
    Box({0, 0, -5});   // behind
    Box({60, 0, 5});   // far to the side
    Box({0, 0, 500});  // beyond the far plane
    // Would be in view if it were active. It is passed over without being counted, which is why
    // three objects are culled and not four.
    Box({0, 0, 5})->SetActive(false);
    Build();
    EXPECT_EQ(pass.stats().culledObjects, 3);
    EXPECT_EQ(pass.stats().faces, 0);
    EXPECT_EQ(list.TriangleCount(), 0);
}

TEST_F(ScenePassTest, QuarterTurnsAndBackFaces) {
    Quad({0, 0, 3}, {0, 180, 0});  // turned away
    Build();
    EXPECT_EQ(pass.stats().faces, 0);
    // The first quad is still there, in the same place and still turned away, so the single face
    // counted next comes from the double-sided one.
    auto* q = Quad({0, 0, 3}, {0, 180, 0});
    q->doubleSided = true;
    Build();
    EXPECT_EQ(pass.stats().faces, 1);
    // A box turned a quarter about Y straight ahead still shows exactly one face.
    world.Clear();
    // Clearing the world takes the camera with it, so the pointer must be renewed before the next
    // Build uses it. The new camera has its default fog, which does not matter where only faces
    // are counted.
    camera = world.CreateObject("Camera")->AddComponent<Camera>();
    // The quarter turn lays the long side across the view, so this also checks that the box's own
    // scale is applied before its rotation. The sides then face outwards to left and right, away
    // from the camera.
    Box({0, 0, 4}, {0, 90, 0}, {1, 1, 2});
    Build();
    EXPECT_EQ(pass.stats().faces, 1);
}

TEST_F(ScenePassTest, FarFacesAreDrawnFirst) {
    Quad({0, 0, 2}, {}, 1, {255, 0, 0, 255});
    Quad({0, 0, 6}, {}, 1, {0, 0, 255, 255});
    Quad({0.2f, 0, 4}, {}, 1, {0, 255, 0, 255});
    Build();
    // Four vertices a quad, none of them split, so the quads begin at 0, 4 and 8. They were made
    // in the order near, far, middle, so neither the order of creation nor its reverse would pass.
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color.b, 255);  // far blue
    EXPECT_EQ(list.vertices()[4].color.g, 255);  // middle green
    EXPECT_EQ(list.vertices()[8].color.r, 255);  // near red last, on top
}

// The vertices carry no depth, so a texture is spread evenly across each triangle whatever the
// perspective. The error is worst on a large face close to the camera, which is where the face is
// cut into smaller pieces.
TEST_F(ScenePassTest, FacesNearTheCameraAreSubdivided) {
    Quad({0, 0, 20}, {}, 2);
    Build();
    EXPECT_EQ(pass.stats().subdividedFaces, 0);
    EXPECT_EQ(list.TriangleCount(), 2);
    world.Clear();
    camera = world.CreateObject("Camera")->AddComponent<Camera>();
    Quad({0, 0, 0.6f}, {}, 2);
    Build();
    EXPECT_EQ(pass.stats().subdividedFaces, 1);
    // More than 8 triangles means a finer cut than two by two.
    EXPECT_GT(list.TriangleCount(), 8);
}

TEST_F(ScenePassTest, FloorPassingUnderTheCameraIsClippedAtTheNearPlane) {
    // A floor 8 units long centred on the camera: half of it lies behind.
    Quad({0, -0.5f, 0}, {90, 0, 0}, 8);
    // The floor runs from z = -4 to 4 at half a unit below the eye. Dividing by a negative depth
    // would mirror the rear part to above the middle of the screen, so the cut has to come before
    // the projection.
    Build();
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(list.TriangleCount(), 0);
    for (const SDL_Vertex& v : list.vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // Every piece projects below the horizon, none flipped up from behind the camera.
        EXPECT_GE(v.position.y, camera->viewport.h / 2 - 0.5f);
    }
}

// Shade goes from full at fogStart down to fogFloor at fogEnd and stays there: 1.5 is before the
// start, 8 lies between, and 30 is past the end, giving 255 * 0.1 = 25.5. Far faces come first in
// the list, so vertex 0 belongs to the quad at 30.
TEST_F(ScenePassTest, DistanceDarkens) {
    camera->fogStart = 2;
    camera->fogEnd = 12;
    camera->fogFloor = 0.1f;
    Quad({0, 0, 1.5f}, {}, 0.2f);
    Quad({0, 0, 8}, {}, 1);
    Quad({0, 0, 30}, {}, 4);
    Build();
    ASSERT_EQ(list.vertices().size(), 12u);
    int farthest = list.vertices()[0].color.r, middle = list.vertices()[4].color.r,
        nearest = list.vertices()[8].color.r;
    EXPECT_EQ(nearest, 255);
    EXPECT_LT(middle, 255);
    EXPECT_LT(farthest, middle);
    EXPECT_NEAR(farthest, 255 * 0.1, 2);
}

TEST_F(ScenePassTest, BillboardScreenRectFollowsThePerspective) {
    GameObject* o = world.CreateObject("Picture");
    o->transform().localPosition = {0, 0, 5};
    auto* b = o->AddComponent<BillboardRenderer>();
    SDL_FRect r;
    float depth = 0;
    ASSERT_TRUE(b->ScreenRect(*camera, &r, &depth));
    // A picture one unit wide at depth 5 covers focal length / 5 pixels, and one straight ahead is
    // centred on the 720 by 1280 view at (360, 640).
    float expected = camera->FocalLength() / 5;
    EXPECT_NEAR(r.w, expected, 0.5);
    EXPECT_NEAR(r.h, expected, 0.5);
    EXPECT_NEAR(r.x + r.w / 2, 360, 0.5);
    EXPECT_NEAR(r.y + r.h / 2, 640, 0.5);
    EXPECT_NEAR(depth, 5, 1e-4);
    o->transform().localPosition = {0, 0, -5};
    EXPECT_FALSE(b->ScreenRect(*camera, &r, &depth));
}

TEST_F(ScenePassTest, CameraTransformMovesTheView) {
    // Turning the camera a quarter to the right brings a box on the right straight ahead.
    Box({4, 0, 0});
    // A positive turn about Y swings the view from +Z towards +X, where the box stands.
    camera->transform().localEulerAngles = {0, 90, 0};
    Build();
    EXPECT_EQ(pass.stats().faces, 1);
    float sx = 0, sy = 0;
    ASSERT_TRUE(camera->WorldToScreenPoint({4, 0, 0}, &sx, &sy));
    EXPECT_NEAR(sx, 360, 0.01);
    EXPECT_NEAR(sy, 640, 0.01);
}

}  // namespace

namespace {

// Scenery kept between frames must look exactly as if it had been collected anew after any change.
class KeptScenery : public ScenePassTest {
  protected:
    // Builds with the world unchanged: the camera is seen still, the scenery is seen to stay, its
    // faces are kept, and the last build draws from what was kept.
    void SettleAndBuild() {
        for (int i = 0; i < 4; ++i) Build();
    }
    std::vector<SDL_Vertex> Fresh() {
        // What a pass that keeps nothing draws for the same world.
        ScenePass fresh;
        DrawList freshList;
        fresh.Build(world, *camera, freshList);
        return freshList.vertices();
    }
    // Floats are compared exactly, with no tolerance: kept faces must give the very numbers a new
    // collection gives. The sizes are checked first so that the loop stays inside both lists.
    static bool Same(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const SDL_Vertex &x = a[i], &y = b[i];
            if (x.position.x != y.position.x || x.position.y != y.position.y || x.tex_coord.x != y.tex_coord.x ||
                x.tex_coord.y != y.tex_coord.y || x.color.r != y.color.r || x.color.g != y.color.g ||
                x.color.b != y.color.b || x.color.a != y.color.a)
                return false;
        }
        return true;
    }
};

TEST_F(KeptScenery, EveryChangeShowsInTheNextFrame) {
    camera->fogStart = 2;
    camera->fogEnd = 12;
    GameObject* box = Box({0.5f, 0, 4}, {0, 30, 0});
    auto* renderer = box->GetComponent<BoxRenderer>();
    QuadRenderer* quad = Quad({-1, 0, 6});
    GameObject* parent = world.CreateObject("Parent");
    GameObject* child = Box({0, 1, 5});
    // When the parent moves, nothing in the child's own transform changes, so the pass has to
    // notice a change that comes from above.
    child->transform().SetParent(&parent->transform());
    SettleAndBuild();
    // Guards the rest of the test: if nothing were kept, comparing with a fresh pass would prove
    // nothing.
    EXPECT_GT(pass.reusedRenderers(), 0) << "a still world is kept";
    ASSERT_TRUE(Same(list.vertices(), Fresh()));

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"moved", [&] { box->transform().localPosition.x = -0.5f; }},
        {"turned", [&] { box->transform().localEulerAngles.y = 60; }},
        {"scaled", [&] { box->transform().localScale = {2, 1, 1}; }},
        {"parent moved", [&] { parent->transform().localPosition = {0.3f, 0, 1}; }},
        {"recoloured", [&] { renderer->color = {255, 0, 0, 255}; }},
        {"quad recoloured", [&] { quad->color = {0, 0, 255, 128}; }},
        {"face hidden", [&] { renderer->faceVisible[BoxRenderer::Front] = false; }},
        {"sprite given", [&] { renderer->sprite = std::make_shared<Sprite>(Texture::Create(4, 4)); }},
        {"quad made double-sided and turned away", [&] {
             quad->doubleSided = true;
             quad->transform().localEulerAngles = {0, 180, 0};
         }},
        {"switched off", [&] { renderer->SetEnabled(false); }},
        {"switched on", [&] { renderer->SetEnabled(true); }},
        {"hidden", [&] { box->SetActive(false); }},
        {"shown", [&] { box->SetActive(true); }},
        {"camera moved", [&] { camera->transform().localPosition = {0.2f, 0.1f, 0.5f}; }},
        {"camera fog", [&] { camera->fogEnd = 6; }},
        {"camera view", [&] { camera->fieldOfView = 40; }},
        {"destroyed", [&] { GameObject::Destroy(child); }},
    };
    // The changes pile up, each starting from the world the last one left, so their order matters:
    // "switched on" undoes "switched off", and the child is destroyed last. The first build after
    // a change catches old faces still in use; settling again catches wrong ones being newly kept.
    for (const auto& c : changes) {
        c.change();
        world.Step(1);  // a destroyed object leaves at the frame's end
        Build();
        EXPECT_TRUE(Same(list.vertices(), Fresh())) << "first frame after: " << c.what;
        SettleAndBuild();
        EXPECT_TRUE(Same(list.vertices(), Fresh())) << "kept again after: " << c.what;
    }
}

TEST_F(KeptScenery, NothingIsKeptWhileTheCameraMoves) {
    for (int i = 0; i < 5; ++i) Box({static_cast<float>(i) - 2, 0, 6});
    for (int frame = 0; frame < 4; ++frame) {
        // The camera stands at z = 0, 0.1, 0.2 and 0.3 in turn. The first frame has nothing to
        // reuse, and the others each see a camera that has just moved.
        camera->transform().localPosition.z = 0.1f * frame;
        Build();
        EXPECT_EQ(pass.reusedRenderers(), 0) << frame;
        EXPECT_TRUE(Same(list.vertices(), Fresh())) << frame;
    }
    // Once the camera rests, the same pass starts keeping again and takes up each of the five
    // boxes.
    SettleAndBuild();
    EXPECT_EQ(pass.reusedRenderers(), 5);
}

}  // namespace

namespace {

// Kept scenery stands in its own order between frames while what is collected anew is sorted alone;
// the two merged must draw exactly what one stable far-to-near sort of everything draws.
class KeptOrder : public KeptScenery {
  public:
    // The table's cases set the scene up through these.
    using ScenePassTest::camera;
    using ScenePassTest::world;
    // Two separate textures, so that neighbouring faces can fall into different batches and a
    // wrong order shows in the batches as well as in the vertices.
    KeptOrder() {
        stone = std::make_shared<Sprite>(Texture::Create(4, 4));
        moss = std::make_shared<Sprite>(Texture::Create(4, 4));
    }
    QuadRenderer* Kept(Vector3 at, SDL_Color color, const std::shared_ptr<Sprite>& sprite) {
        QuadRenderer* q = Quad(at, {}, 1, color);
        q->sprite = sprite;
        return q;
    }
    // Billboards are collected anew each frame even when they stand still, so a picture is what
    // puts unkept faces beside the kept quads and boxes.
    BillboardRenderer* Picture(Vector3 at, SDL_Color color) {
        GameObject* o = world.CreateObject("Picture");
        o->transform().localPosition = at;
        auto* b = o->AddComponent<BillboardRenderer>();
        b->color = color;
        return b;
    }
    // Far and near faces of two textures, a box whose faces lie at several depths.
    void Scenery() {
        // From far to near the textures run stone, moss, stone on the box, moss, stone, so
        // swapping neighbours alters the batches. Each quad has its own grey, which tells them
        // apart in the vertices.
        far = Kept({0, 0, 9}, {10, 10, 10, 255}, stone);
        Kept({-1.5f, 0.5f, 7}, {20, 20, 20, 255}, moss);
        middle = Kept({0, 0, 4}, {30, 30, 30, 255}, moss);
        Kept({0.6f, -0.4f, 2}, {40, 40, 40, 255}, stone);
        box = Box({1.2f, -1, 5}, {0, 35, 0});
        box->GetComponent<BoxRenderer>()->sprite = stone;
    }
    DrawList FreshList() {
        ScenePass fresh;
        DrawList freshList;
        fresh.Build(world, *camera, freshList);
        return freshList;
    }
    // Same triangles, same order, same batches.
    static bool SameList(const DrawList& a, const DrawList& b) {
        if (!Same(a.vertices(), b.vertices()) || a.indices() != b.indices()) return false;
        if (a.batches().size() != b.batches().size()) return false;
        for (size_t i = 0; i < a.batches().size(); ++i) {
            const DrawBatch &x = a.batches()[i], &y = b.batches()[i];
            if (x.texture != y.texture || x.clipped != y.clipped || x.firstVertex != y.firstVertex ||
                x.vertexCount != y.vertexCount || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount)
                return false;
        }
        return true;
    }
    // Where the first vertex of this colour is drawn; -1 when none is.
    int DrawnAt(SDL_Color c) const {
        for (size_t i = 0; i < list.vertices().size(); ++i) {
            const SDL_Color& v = list.vertices()[i].color;
            if (v.r == c.r && v.g == c.g && v.b == c.b) return static_cast<int>(i);
        }
        return -1;
    }
    std::shared_ptr<Sprite> stone, moss;
    QuadRenderer* far = nullptr;
    QuadRenderer* middle = nullptr;
    GameObject* box = nullptr;
    GameObject* extra = nullptr;
    std::vector<BillboardRenderer*> pictures;
};

// One scene and one change to it. The setup runs before the scene settles and the change after,
// both through the fixture's public members.
struct OrderCase {
    const char* what;
    std::function<void(KeptOrder&)> setup;
    std::function<void(KeptOrder&)> change;
};
// gtest finds this by argument type and prints the case's name; without it a failure would show
// the struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class KeptOrderCases : public KeptOrder, public ::testing::WithParamInterface<OrderCase> {};

constexpr SDL_Color RED{250, 0, 0, 255}, GREEN{0, 250, 0, 255}, BLUE{0, 0, 250, 255};

// Settles the scene, makes sure kept and new faces are both present so that a merge really
// happens, then applies the change and compares with a fresh pass on five frames in a row. That
// spans the first frame after the change, when old data may linger, and the ones in which scenery
// is taken up again.
TEST_P(KeptOrderCases, MergedOrderIsTheFullSortsOrder) {
    GetParam().setup(*this);
    SettleAndBuild();
    ASSERT_TRUE(SameList(list, FreshList())) << "settled";
    ASSERT_GT(pass.stats().keptFaces, 0) << "kept faces are drawn from the standing order";
    ASSERT_GT(pass.stats().faces, pass.stats().keptFaces) << "and something is collected anew";
    GetParam().change(*this);
    for (int frame = 0; frame < 5; ++frame) {
        world.Step(1);  // destruction and activation land as in a game frame
        Build();
        EXPECT_TRUE(SameList(list, FreshList())) << "frame " << frame << " after the change";
    }
    EXPECT_GT(pass.stats().keptFaces, 0);
}

const OrderCase ORDER_CASES[] = {
    {"a picture as far as a kept face and met before it",
     [](KeptOrder& t) {
         // Same depth as the quad called middle in Scenery. Made first, the picture is met first
         // and must stay beneath it; the next case swaps the two and expects the opposite.
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
         t.Scenery();
     },
     [](KeptOrder& t) { t.pictures[0]->color = GREEN; }},
    {"a picture as far as a kept face and met after it",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
     },
     [](KeptOrder& t) { t.pictures[0]->color = GREEN; }},
    {"a picture met between two kept faces as far as it",
     [](KeptOrder& t) {
         t.Scenery();
         // Blue quad, red picture and green quad all lie at depth 6, so the picture belongs
         // between two kept faces. Depth alone cannot place it; the merge also needs the order in
         // which the three were met.
         t.Kept({-1, 0, 6}, BLUE, t.stone);
         t.pictures.push_back(t.Picture({0, 1, 6}, RED));
         t.Kept({1, 0, 6}, GREEN, t.moss);
     },
     [](KeptOrder& t) { t.pictures[0]->color = {250, 250, 0, 255}; }},
    {"a picture in front of every kept face",
     [](KeptOrder& t) {
         t.Scenery();
         // Nearer than the nearest kept quad at 2, so the kept faces run out before the new ones
         // do. The following case puts the picture at 15, beyond the farthest quad at 9, for the
         // other end of the merge.
         t.pictures.push_back(t.Picture({0, 0, 1}, RED));
     },
     [](KeptOrder& t) { t.pictures[0]->transform().localPosition.z = 0.8f; }},
    {"a picture behind every kept face",
     [](KeptOrder& t) {
         t.pictures.push_back(t.Picture({0, 0, 15}, RED));
         t.Scenery();
     },
     [](KeptOrder& t) { t.pictures[0]->transform().localPosition.z = 20; }},
    {"pictures moving among the kept faces",
     [](KeptOrder& t) {
         t.Scenery();
         for (float z : {3.0f, 5.0f, 8.0f}) t.pictures.push_back(t.Picture({0.3f, 0.2f, z}, RED));
     },
     [](KeptOrder& t) {
         // The pictures go from 3, 5 and 8 to 4.5, 6.5 and 9.5, so the first passes the kept quad
         // at 4 and the last the one at 9, while the kept order itself stays as it was.
         for (BillboardRenderer* p : t.pictures) p->transform().localPosition.z += 1.5f;
     }},
    {"the camera moved",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
     },
     [](KeptOrder& t) { t.camera->transform().localPosition = {0.2f, 0.1f, 0.5f}; }},
    {"the camera turned",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0.5f, 0, 6}, RED));
     },
     [](KeptOrder& t) { t.camera->transform().localEulerAngles = {0, 8, 0}; }},
    {"a kept face moved past a picture",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0.2f, 0.1f, 6}, RED));
     },
     [](KeptOrder& t) { t.far->transform().localPosition.z = 3; }},
    {"a kept face moved to lie as far as a picture",
     [](KeptOrder& t) {
         // After the change the quad ties with this picture at depth 6. The quad was made first,
         // so it must be drawn first.
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 6}, RED));
     },
     [](KeptOrder& t) { t.middle->transform().localPosition.z = 6; }},
    {"a kept object deactivated",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
     },
     [](KeptOrder& t) { t.middle->gameObject().SetActive(false); }},
    {"a kept object activated",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
         // Lies exactly where middle and the picture do. Once active it makes a tie of three,
         // which must come out as middle, picture, extra.
         t.extra = &t.Kept({0, 0, 4}, BLUE, t.moss)->gameObject();
         t.extra->SetActive(false);
     },
     [](KeptOrder& t) { t.extra->SetActive(true); }},
    // Whatever comes or goes earlier in the walk moves where the kept faces fall among the others.
    {"a picture met before a tie deactivated",
     [](KeptOrder& t) {
         // Plays no part in the tie at depth 6, but comes before it in the walk. When it goes,
         // each later renderer moves up one place, and blue, picture, yellow must still come out
         // in that order.
         t.pictures.push_back(t.Picture({0, 2, 7}, GREEN));
         t.Scenery();
         t.Kept({-1, 0, 6}, BLUE, t.stone);
         t.pictures.push_back(t.Picture({0, 1, 6}, RED));
         t.Kept({1, 0, 6}, {250, 250, 0, 255}, t.moss);
     },
     [](KeptOrder& t) { t.pictures[0]->gameObject().SetActive(false); }},
    {"two pictures met before a tie activated",
     [](KeptOrder& t) {
         for (float y : {2.0f, -2.0f}) {
             t.pictures.push_back(t.Picture({0, y, 7}, GREEN));
             // Hidden before the first build, so the scene settles without them. Showing both then
             // pushes the later renderers back by two places at once.
             t.pictures.back()->gameObject().SetActive(false);
         }
         t.Scenery();
         t.Kept({-1, 0, 6}, BLUE, t.stone);
         t.pictures.push_back(t.Picture({0, 1, 6}, RED));
         t.Kept({1, 0, 6}, {250, 250, 0, 255}, t.moss);
     },
     [](KeptOrder& t) {
         t.pictures[0]->gameObject().SetActive(true);
         t.pictures[1]->gameObject().SetActive(true);
     }},
    {"a kept object destroyed",
     [](KeptOrder& t) {
         t.Scenery();
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
     },
     [](KeptOrder& t) { GameObject::Destroy(t.box); }},
    {"a kept renderer switched off",
     [](KeptOrder& t) {
         t.Scenery();
         // The change here switches off one component and leaves its object active, a different
         // route out of the scene from the deactivated object above.
         t.pictures.push_back(t.Picture({0, 0, 4}, RED));
     },
     [](KeptOrder& t) { t.middle->SetEnabled(false); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, KeptOrderCases, ::testing::ValuesIn(ORDER_CASES));

TEST_F(KeptOrder, TiesKeepTheOrderTheFacesWereMetIn) {
    // The kept quad at (0, 0, 4) and a picture exactly as far: whichever is met first is drawn first.
    pictures.push_back(Picture({0, 0, 4}, RED));
    Scenery();
    middle->color = BLUE;
    pictures.push_back(Picture({0, 0, 4}, GREEN));
    SettleAndBuild();
    ASSERT_GT(pass.stats().keptFaces, 0);
    const int first = DrawnAt(RED), kept = DrawnAt(BLUE), last = DrawnAt(GREEN);
    // DrawnAt gives -1 for a colour that was not drawn. With this one known to be found, the two
    // comparisons below also fail if either of the others is missing.
    ASSERT_GE(first, 0);
    EXPECT_LT(first, kept);
    EXPECT_LT(kept, last);
}

// Counts how often the kept faces are sorted. Changes to the picture must not add to the count,
// while changes to kept scenery or the camera must, and the count has to stand still again once
// things settle.
TEST_F(KeptOrder, TheKeptOrderIsSortedAgainOnlyWhenItsInputsChange) {
    Scenery();
    BillboardRenderer* picture = Picture({0.2f, 0, 5}, RED);
    GameObject* spare = &Kept({-0.5f, 0.8f, 3}, BLUE, moss)->gameObject();
    // The changes build on one another, and the box is destroyed last because an earlier entry
    // still uses it. Moving fogEnd to 150 darkens nothing this near, with fogStart at 100, yet it
    // counts as a change of the camera and sorts again.
    const struct {
        const char* what;
        std::function<void()> change;
        bool sortsAgain;
    } changes[] = {
        {"nothing but the picture moving", [] {}, false},
        {"the picture recoloured", [&] { picture->color = GREEN; }, false},
        {"the picture hidden", [&] { picture->gameObject().SetActive(false); }, false},
        {"the picture shown", [&] { picture->gameObject().SetActive(true); }, false},
        {"a kept quad moved", [&] { far->transform().localPosition.x = 0.4f; }, true},
        {"a kept box recoloured", [&] { box->GetComponent<BoxRenderer>()->color = BLUE; }, true},
        {"a kept quad hidden", [&] { spare->SetActive(false); }, true},
        {"a kept quad shown", [&] { spare->SetActive(true); }, true},
        {"the camera moved", [&] { camera->transform().localPosition.y = 0.3f; }, true},
        {"the camera's fog", [&] { camera->fogEnd = 150; }, true},
        {"a kept quad made", [&] { Kept({0.5f, 0.5f, 8}, GREEN, stone); }, true},
        {"a kept box destroyed", [&] { GameObject::Destroy(box); }, true},
    };
    // Grows with each frame and never returns, so the picture differs from the frame before
    // throughout the test.
    float bob = 0;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            bob += 0.05f;
            picture->transform().localPosition.y = bob;  // collected anew every frame
            world.Step(1);
            Build();
            // ASSERT returns from the function it stands in, so the lambda must return nothing,
            // and a failure ends this run of frames but not the whole test.
            ASSERT_TRUE(SameList(list, FreshList()));
        }
    };
    frames(6);
    for (const auto& c : changes) {
        const int before = pass.keptSorts();
        c.change();
        // Six frames are enough for the changed scenery to be taken up again, so the count read
        // next is final. It need only be larger, since leaving the kept faces and rejoining them
        // may each cost a sort.
        frames(6);
        const int after = pass.keptSorts();
        if (c.sortsAgain)
            EXPECT_GT(after, before) << c.what;
        else
            EXPECT_EQ(after, before) << c.what;
        EXPECT_GT(pass.reusedRenderers(), 0) << c.what;
        // Four further frames in which only the picture moves: another sort here would mean the
        // pass still sees the old change.
        frames(4);
        EXPECT_EQ(pass.keptSorts(), after) << "sorted again with nothing changed after: " << c.what;
    }

    // Scenery that moves every frame is collected anew each time and leaves the rest standing.
    frames(2);
    const int standing = pass.keptSorts();
    for (int i = 0; i < 8; ++i) {
        // The first step sets x to 0, where the quad already is, so the movement begins with the
        // second. The order is sorted once, when the quad drops out of it, and not again while the
        // quad goes on moving.
        middle->transform().localPosition.x = 0.02f * static_cast<float>(i);
        frames(1);
    }
    EXPECT_EQ(pass.keptSorts(), standing + 1) << "only when it started to move";
    EXPECT_GT(pass.stats().keptFaces, 0);
}

}  // namespace
