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

class BoxCulling : public ScenePassTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BoxCulling, OnlyFacesTurnedTowardsTheCameraAreKept) {
    Box(GetParam().position);
    Build();
    EXPECT_EQ(pass.stats().faces, GetParam().visibleFaces) << GetParam().what;
    EXPECT_EQ(pass.stats().faces + pass.stats().culledFaces, 6) << GetParam().what;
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
    auto* q = Quad({0, 0, 3}, {0, 180, 0});
    q->doubleSided = true;
    Build();
    EXPECT_EQ(pass.stats().faces, 1);
    // A box turned a quarter about Y straight ahead still shows exactly one face.
    world.Clear();
    camera = world.CreateObject("Camera")->AddComponent<Camera>();
    Box({0, 0, 4}, {0, 90, 0}, {1, 1, 2});
    Build();
    EXPECT_EQ(pass.stats().faces, 1);
}

TEST_F(ScenePassTest, FarFacesAreDrawnFirst) {
    Quad({0, 0, 2}, {}, 1, {255, 0, 0, 255});
    Quad({0, 0, 6}, {}, 1, {0, 0, 255, 255});
    Quad({0.2f, 0, 4}, {}, 1, {0, 255, 0, 255});
    Build();
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color.b, 255);  // far blue
    EXPECT_EQ(list.vertices()[4].color.g, 255);  // middle green
    EXPECT_EQ(list.vertices()[8].color.r, 255);  // near red last, on top
}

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
    EXPECT_GT(list.TriangleCount(), 8);
}

TEST_F(ScenePassTest, FloorPassingUnderTheCameraIsClippedAtTheNearPlane) {
    // A floor 8 units long centred on the camera: half of it lies behind.
    Quad({0, -0.5f, 0}, {90, 0, 0}, 8);
    Build();
    ASSERT_GT(list.TriangleCount(), 0);
    for (const SDL_Vertex& v : list.vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // Every piece projects below the horizon, none flipped up from behind the camera.
        EXPECT_GE(v.position.y, camera->viewport.h / 2 - 0.5f);
    }
}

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
    child->transform().SetParent(&parent->transform());
    SettleAndBuild();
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
        camera->transform().localPosition.z = 0.1f * frame;
        Build();
        EXPECT_EQ(pass.reusedRenderers(), 0) << frame;
        EXPECT_TRUE(Same(list.vertices(), Fresh())) << frame;
    }
    SettleAndBuild();
    EXPECT_EQ(pass.reusedRenderers(), 5);
}

}  // namespace
