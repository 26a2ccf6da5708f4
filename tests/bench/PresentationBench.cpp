// Per-frame cost of our own drawing work (update, layout, projection, culling, sorting, draw lists)
// on a battle-like screen and in a corridor of scenery, and the same frames through the headless
// OpenGL renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/DemoScene.h"
#include "engine/app/FrameBuilder.h"
#include "engine/app/Presenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ScenePass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Changes a few numbers every frame, as hit points and costs do in a battle.
class Ticker : public Component {
  public:
    // Not owned. BuildBattle fills it with texts that sit below the same canvas as this component.
    std::vector<Text*> texts;
    void Update() override {
        ++_frame;
        // Each number goes up by one per frame and wraps from 99 to 0, so no listed text ever
        // repeats its last value. Neighbours are 7 apart: on the first frame they show 1, 8, 15
        // and 22.
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText(std::to_string((_frame + i * 7) % 100));
    }

  private:
    int _frame = 0;
};

// Adds the RectTransform first, so an object already has its rectangle when the caller puts an
// image, text or layout group on it.
GameObject* Ui(World& w, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
               Vector2 pos = {0, 0}) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
    return o;
}

Text* AddText(GameObject* o, const std::string& s, int size) {
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

// 12 cards of 6 texts and 4 images, 4 monster pictures, 50 further texts, 2 panels.
void BuildBattle(World& w) {
    GameObject* camObj = w.CreateObject("Camera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetAsMain();
    camera->viewport = {0, 120, 720, 600};
    for (int i = 0; i < 4; ++i) {
        GameObject* m = w.CreateObject("Monster" + std::to_string(i));
        // The x positions are -1.8, -0.6, 0.6 and 1.8, evenly spread about the centre.
        m->transform().localPosition = {-1.8f + i * 1.2f, -0.5f, 4};
        auto* b = m->AddComponent<BillboardRenderer>();
        b->sprite = DemoScene::CreatureSprite();
        b->pivot = {0.5f, 0};
    }
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* ticker = canvas->AddComponent<Ticker>();
    Transform* root = &canvas->transform();
    GameObject* status = Ui(w, "Status", root, {0.5f, 1}, {700, 200}, {0, -110});
    status->AddComponent<Image>()->sprite = DemoScene::PanelSprite();
    GameObject* hand = Ui(w, "Hand", root, {0.5f, 0}, {710, 480}, {0, 250});
    auto* handImage = hand->AddComponent<Image>();
    handImage->sprite = DemoScene::PanelSprite();
    handImage->type = Image::Type::Sliced;
    for (int row = 0; row < 2; ++row) {
        // The rows sit at -120 and -350. With a height of 220, that leaves 10 units between them.
        GameObject* line = Ui(w, "Row" + std::to_string(row), &hand->transform(), {0.5f, 1}, {700, 220},
                              {0, -120.0f - row * 230});
        // Six cards of 110 and five gaps of 6 take 690 of the row's 700 units.
        auto* h = line->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(6);
        h->SetChildAlignment(TextAnchor::MiddleCenter);
        for (int c = 0; c < 6; ++c) {
            GameObject* card = Ui(w, "Card", &line->transform(), {0.5f, 0.5f}, {110, 210});
            auto* frame = card->AddComponent<Image>();
            frame->sprite = DemoScene::PanelSprite();
            frame->type = Image::Type::Sliced;
            Ui(w, "Art", &card->transform(), {0.5f, 0.6f}, {80, 80})->AddComponent<Image>()->sprite =
                DemoScene::CreatureSprite();
            Ui(w, "Gem", &card->transform(), {0, 1}, {30, 30}, {18, -18})->AddComponent<Image>();
            Ui(w, "Bar", &card->transform(), {0.5f, 0}, {90, 8}, {0, 10})->AddComponent<Image>()->type =
                Image::Type::Filled;
            // Mixes Japanese and Latin text, so both kinds of glyph are drawn.
            const char* lines[] = {"斬撃", "Slash", "3", "x2", "攻撃+5", "Lv 4"};
            for (int t = 0; t < 6; ++t) {
                Text* text = AddText(
                    Ui(w, "T", &card->transform(), {0.5f, 1}, {100, 26}, {0, -20.0f - t * 28}), lines[t], 18);
                // Index 2 is the "3" line. Columns 0 and 3 of both rows are picked, so four of the
                // card texts change per frame and the rest stay as built.
                if (t == 2 && c % 3 == 0) ticker->texts.push_back(text);
            }
        }
    }
    GameObject* log = Ui(w, "Log", root, {0.5f, 0.5f}, {700, 300}, {0, 100});
    log->AddComponent<Image>()->color = {0, 0, 0, 120};
    for (int i = 0; i < 50; ++i)
        AddText(Ui(w, "Line", &log->transform(), {i % 2 ? 0.75f : 0.25f, 1}, {340, 22},
                   {0, -12.0f - (i / 2) * 12}),
                "ダメージ " + std::to_string(i * 13) + " damage", 14);
}

// Keeps a world together with the builder and list that draw it, so both are reused from frame to
// frame. Members are destroyed in reverse order, so the builder goes before the world.
struct Scene {
    World world;
    FrameBuilder builder;
    DrawList list;
};

std::unique_ptr<Scene> MakeBattle() {
    auto s = std::make_unique<Scene>();
    BuildBattle(s->world);
    // Stepped before any timing, so the first updates of the new objects do not count as frame
    // cost.
    s->world.Step(2);
    return s;
}

// Writes the number of scenery boxes through the pointer, which must not be null.
std::unique_ptr<Scene> MakeCorridor(int* boxes) {
    auto s = std::make_unique<Scene>();
    *boxes = DemoScene::BuildScenery(s->world, 2);
    GameObject* camObj = s->world.CreateObject("Camera");
    auto* camera = camObj->AddComponent<Camera>();
    // Walk and the standing benchmark find this camera through Camera::main(), so it has to be the
    // main one before they run.
    camera->SetAsMain();
    camera->viewport = {0, 150, 720, 640};
    s->world.Step(1);
    return s;
}

// The walking camera: along the lane of the first floor, looking down the corridor, swaying once per
// walk. A run times exactly one walk, so its figure does not depend on how long the run is.
constexpr int CORRIDOR_FRAMES = 700;
// Depends on the frame number alone, so a given frame has the same view in every run. Frame 175
// stands at z = 4 turned by 8 degrees, frame 350 at 7.5 looking straight ahead, and frame 525 at
// 11 turned by -8. At frame 700 the position wraps back to 0.5, which keeps the camera in the
// corridor in runs longer than one walk.
void Walk(World& world, int frame) {
    Camera* camera = Camera::main();
    float z = 0.5f + std::fmod(frame * 0.02f, 14.0f);
    camera->transform().localPosition = {static_cast<float>(DemoScene::LANE_X), 0, z};
    constexpr float TURN = 2 * 3.14159265f / CORRIDOR_FRAMES;
    camera->transform().localEulerAngles = {0, 8.0f * std::sin(frame * TURN), 0};
}

void BM_BattleScreenCpu(benchmark::State& state) {
    auto s = MakeBattle();
    for (auto _ : state) {
        s->world.Step(1);
        s->builder.Build(s->world, s->list);
        benchmark::DoNotOptimize(s->list.vertices().data());
    }
    // Both counters describe the last frame built; they are not averages over the run.
    state.counters["triangles"] = s->list.TriangleCount();
    state.counters["batches"] = static_cast<double>(s->list.batches().size());
}
BENCHMARK(BM_BattleScreenCpu)->Unit(benchmark::kMicrosecond);

void BM_CorridorCpu(benchmark::State& state) {
    int boxes = 0;
    auto s = MakeCorridor(&boxes);
    int frame = 0;
    for (auto _ : state) {
        // Counting up first makes the timed frames 1 to 700, one full walk.
        Walk(s->world, ++frame);
        s->world.Step(1);
        s->builder.Build(s->world, s->list);
        benchmark::DoNotOptimize(s->list.vertices().data());
    }
    state.counters["boxes"] = boxes;
    // Taken after the last frame. As the iteration count is fixed, that is always frame 700, with
    // the camera back at the start of the lane.
    state.counters["faces"] = s->builder.scenePass().stats().faces;
    state.counters["triangles"] = s->list.TriangleCount();
}
BENCHMARK(BM_CorridorCpu)->Unit(benchmark::kMicrosecond)->Iterations(CORRIDOR_FRAMES);

// The 3D pass alone with the camera standing in the corridor and creatures bobbing in front of it:
// the scenery stays put while a few faces move among it every frame.
constexpr int STANDING_FRAMES = 600;
void BM_StandingCorridorScenePass(benchmark::State& state) {
    int boxes = 0;
    auto s = MakeCorridor(&boxes);
    Camera* camera = Camera::main();
    // Replaces the pose left by MakeCorridor. Walk is not called here, so the camera stays put.
    camera->transform().localPosition = {static_cast<float>(DemoScene::LANE_X), 0, 1.5f};
    std::vector<Transform*> creatures;
    for (int i = 0; i < 6; ++i) {
        GameObject* m = s->world.CreateObject("Creature");
        auto* b = m->AddComponent<BillboardRenderer>();
        b->sprite = DemoScene::CreatureSprite();
        b->size = {0.6f, 0.6f};
        creatures.push_back(&m->transform());
    }
    // One pass object serves all iterations, separate from the one inside the scene's
    // FrameBuilder.
    ScenePass pass;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The world is not stepped here, so positions are set by hand. The six creatures spread
        // from 0.4 left to 0.4 right of the lane, 1 to 6 units ahead of the camera, and bob
        // between -0.5 and -0.3. Adding 9 * i to the frame puts each one out of step with its
        // neighbour.
        for (size_t i = 0; i < creatures.size(); ++i)
            creatures[i]->localPosition = {DemoScene::LANE_X - 0.4f + 0.16f * static_cast<float>(i),
                                           -0.4f + 0.1f * std::sin(0.1f * static_cast<float>(frame + 9 * i)),
                                           2.5f + static_cast<float>(i)};
        // FrameBuilder is bypassed, so the list is emptied here to hold one frame's geometry only.
        s->list.Clear();
        pass.Build(s->world, *camera, s->list);
        benchmark::DoNotOptimize(s->list.vertices().data());
    }
    state.counters["faces"] = pass.stats().faces;
    state.counters["triangles"] = s->list.TriangleCount();
}
BENCHMARK(BM_StandingCorridorScenePass)->Unit(benchmark::kMicrosecond)->Iterations(STANDING_FRAMES);

// The presenter builds and draws the frame itself, so the scene's own builder and list go unused.
// With walk set the camera moves before the step; otherwise it keeps the pose it was made with.
void RunWholeFrame(benchmark::State& state, Scene& s, bool walk) {
    std::string error;
    auto presenter = Presenter::CreateHeadless(&error);
    if (!presenter) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A headless presenter can come back with the software renderer. Its times would be reported
    // under a GL name, so the benchmark is skipped instead.
    if (presenter->renderer().kind() != Renderer::Kind::HeadlessGl) {
        state.SkipWithError("no OpenGL: only the software renderer is available");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (walk) Walk(s.world, ++frame);
        s.world.Step(1);
        presenter->Render(s.world);
        // Called inside the timing so that the figure covers the drawing itself and not just the
        // handing over of commands.
        presenter->renderer().Finish();
    }
}

void BM_BattleScreenWholeFrameGl(benchmark::State& state) {
    auto s = MakeBattle();
    RunWholeFrame(state, *s, false);
}
BENCHMARK(BM_BattleScreenWholeFrameGl)->Unit(benchmark::kMillisecond);

void BM_CorridorWholeFrameGl(benchmark::State& state) {
    // Needed only because MakeCorridor writes the count; it is not reported here.
    int boxes = 0;
    auto s = MakeCorridor(&boxes);
    RunWholeFrame(state, *s, true);
}
BENCHMARK(BM_CorridorWholeFrameGl)->Unit(benchmark::kMillisecond);

}  // namespace
