/*
 * Builds a showcase scene in code: a two-floor maze with a camera and creatures, and a canvas with
 * a gauge, a dialog, buttons, a slider, a name field and scrolling cards. The art is drawn pixel
 * by pixel on first use and then shared through function-local statics. Build creates the objects
 * first and the director component last, because the director and the button and touch callbacks
 * hold plain pointers to what was made before. From then on the director's Update drives the
 * camera, the gauge and the floating numbers, while the buttons change its walking flag and the
 * dialog's IsOpen value.
 */
#include "engine/app/DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

namespace engine {

namespace {

// Deterministic value noise so generated art is the same on every run.
uint32_t Hash(int x, int y, int seed) {
    // The arithmetic is unsigned on purpose: it wraps on overflow, which is well defined, whereas
    // signed overflow would not be.
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Overwrites one pixel without blending. Points outside the surface are ignored, and rows are
// stepped by pitch because a surface row may be longer than width times four bytes.
void Put(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    Uint8* p = row + x * 4;  // RGBA32 is byte order R, G, B, A
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Clamps before narrowing to a byte: base 250 with delta 8 gives 255, where a plain cast of 258
// would wrap to 2.
Uint8 Shade(int base, int delta) {
    return static_cast<Uint8>(std::clamp(base + delta, 0, 255));
}

// Draws four 32x32 tiles side by side in one pass, at x offsets 0, 32, 64 and 96; TileSprite's
// indices 0 to 3 follow that order. The static runs the drawing once, and later calls return the
// same texture.
std::shared_ptr<Texture> TileAtlas() {
    static std::shared_ptr<Texture> atlas = [] {
        auto t = Texture::Create(128, 32);
        SDL_Surface* s = t->surface();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Grain from -8 to 8, shared by the four tiles. The cast comes before the
                // subtraction, since an unsigned result below 8 would wrap to a huge number.
                int n = static_cast<int>(Hash(x, y, 1) % 17) - 8;
                // Wall: staggered bricks with dark mortar.
                int row = y / 8, bx = (x + (row % 2) * 8) % 16;
                // Odd rows are shifted by half a brick, so the upright joint is at x = 0 and 16 in
                // row 0 but at x = 8 and 24 in row 1.
                bool mortar = y % 8 == 0 || bx == 0;
                // Hashes the brick's column and row instead of the pixel, so the pixels of one
                // brick share a tone from 0 to 23 and neighbouring bricks differ.
                int tone = static_cast<int>(Hash((x + (row % 2) * 8) / 16, row, 7) % 24);
                if (mortar)
                    Put(s, x, y, Shade(52, n), Shade(46, n), Shade(44, n));
                else
                    Put(s, x, y, Shade(118 + tone, n), Shade(100 + tone, n), Shade(86 + tone, n));
                // Floor: large flagstones with cracks of moss.
                bool seam = x % 16 == 0 || y % 16 == 0;
                // About one pixel in 29 gets 30 added to its green channel only.
                int moss = Hash(x, y, 3) % 29 == 0 ? 30 : 0;
                if (seam)
                    Put(s, 32 + x, y, Shade(40, n), Shade(44, n), Shade(36, n));
                else
                    Put(s, 32 + x, y, Shade(92, n), Shade(96 + moss, n), Shade(90, n));
                // Ceiling: dark planks.
                bool gap = x % 8 == 0;
                Put(s, 64 + x, y, Shade(gap ? 28 : 70, n), Shade(gap ? 22 : 52, n), Shade(gap ? 20 : 38, n));
                // Trim: a carved band.
                bool band = y > 10 && y < 22;
                Put(s, 96 + x, y, Shade(band ? 150 : 90, n), Shade(band ? 120 : 80, n),
                    Shade(band ? 60 : 70, n));
            }
        // The pixels were written straight into the surface, so the texture is told after the last
        // one.
        t->MarkDirty();
        return t;
    }();
    return atlas;
}

// A small director that animates the showcase: walks the camera and spawns floating numbers.
class DemoDirector : public Component {
  public:
    // Build fills these pointers right after adding the component; Update uses camera, gauge and
    // dialog without a null check, so they must be set before the first frame and outlive this
    // object.
    Camera* camera = nullptr;
    Transform* canvas = nullptr;
    Text* status = nullptr;
    Image* gauge = nullptr;
    Animator* dialog = nullptr;
    bool walking = true;
    float walked = 0;

    void Update() override {
        // Distance grows by 0.8 units per second and only while walking. The bob and sway below
        // are computed from it, not from the clock, so the camera stands quite still when stopped.
        if (walking) walked += Time::deltaTime() * 0.8f;
        // Runs from 0.5 up to 12.5 and then jumps back, one lap in 15 seconds. The creatures at z
        // 4 and 6.5 are passed on the way and come into view again on the next lap.
        float z = 0.5f + std::fmod(walked, 12.0f);
        camera->transform().localPosition = {static_cast<float>(DemoScene::LANE_X),
                                             0.05f * std::sin(walked * 6.0f), z};
        camera->transform().localEulerAngles = {4, -12.0f + 6.0f * std::sin(walked * 0.7f), 0};
        // Swings between 0.35 and 0.65. It follows the clock, so the gauge keeps moving when
        // walking is stopped.
        gauge->fillAmount = 0.35f + 0.3f * (0.5f + 0.5f * std::sin(Time::time() * 1.3f));
        // Opens the dialog a single time. Without the flag this would set IsOpen again on each
        // later frame and undo the Open button's toggle.
        if (Time::time() >= 0.2f && !_dialogOpened) {
            _dialogOpened = true;
            dialog->SetBool("IsOpen", true);
        }
        _spawnTimer -= Time::deltaTime();
        // The timer starts at 0, so the first Update spawns at once. It is reset to 0.6 instead of
        // having 0.6 added, so a long frame spawns one number and does not catch up with several.
        if (_spawnTimer <= 0) {
            _spawnTimer = 0.6f;
            SpawnNumber();
        }
    }

  private:
    void SpawnNumber() {
        GameObject* o = GameObject::Create("FloatingNumber", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // The start offset steps through -80, -40, 0, 40 and 80 and then repeats, which keeps
        // successive numbers from covering each other.
        rt->SetAnchor({0.5f, 0.72f}, {160, 60}, {static_cast<float>((_spawned % 5) * 40 - 80), 0});
        auto* text = o->AddComponent<Text>();
        // Gives 12, 19, 26, 33, 40, 47, 14 and so on. Since 7 and 40 share no factor, 40 spawns
        // pass before a value repeats, and the range is 12 to 51.
        text->SetText(std::to_string(12 + (_spawned * 7) % 40));
        text->SetFontSize(44);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->color = {255, 226, 120, 255};
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 60;
        // The sideways push cycles through -60, 0 and 60 while the upward one stays at 420, so the
        // numbers fan out in three arcs.
        body->AddForce({static_cast<float>((_spawned % 3) - 1) * 60.0f, 420}, ForceMode2D::Impulse);
        ++_spawned;
        // Numbers vanish after a moment; the engine destroys them at the end of that frame.
        _live.push_back(o);
        // At most four stay alive: the fifth spawn destroys the oldest, about 2.4 seconds after it
        // appeared. Its pointer leaves the list in the same step, so the list does not keep one to
        // a destroyed object.
        if (_live.size() > 4) {
            GameObject::Destroy(_live.front());
            _live.erase(_live.begin());
        }
    }
    float _spawnTimer = 0;
    int _spawned = 0;
    bool _dialogOpened = false;
    std::vector<GameObject*> _live;
};

GameObject* UiObject(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                     Vector2 pos = {0, 0}) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
    return o;
}

Text* AddText(GameObject* o, const std::string& s, int size, SDL_Color color, TextAnchor align) {
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(align);
    return t;
}

// Stretches over the parent with small insets, so the text area follows the parent's size; use
// UiObject with AddText where a fixed size is wanted. Returns the object, so callers that need the
// Text fetch it with GetComponent.
GameObject* Label(const std::string& name, Transform* parent, const std::string& s, int size, SDL_Color color,
                  TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch(8, 4, 8, 4);
    AddText(o, s, size, color, align);
    return o;
}

// Leaves the rectangle at its default size; the caller sets it, or a layout group does, as with
// the cards.
GameObject* Panel(const std::string& name, Transform* parent, SDL_Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>();
    auto* img = o->AddComponent<Image>();
    img->sprite = DemoScene::PanelSprite();
    img->type = Image::Type::Sliced;
    img->color = color;
    return o;
}

GameObject* MakeButton(const std::string& name, Transform* parent, const std::string& label,
                       SDL_Color color) {
    GameObject* o = Panel(name, parent, color);
    o->GetComponent<RectTransform>()->SetSizeDelta({150, 84});
    o->AddComponent<Button>();
    Label("Label", &o->transform(), label, 24, {255, 255, 255, 255});
    return o;
}

}  // namespace

// The sheet is cut from the atlas on the first call, which also triggers the atlas drawing.
std::shared_ptr<Sprite> DemoScene::TileSprite(int index) {
    static SpriteSheet sheet = SpriteSheet::Grid(TileAtlas(), 32, 32);
    return sheet.Get(index);
}

// Drawn once and shared: the creatures and the card pictures use this same sprite object, so
// changing it changes them together. The same holds for PanelSprite.
std::shared_ptr<Sprite> DemoScene::CreatureSprite() {
    static std::shared_ptr<Sprite> sprite = [] {
        auto t = Texture::Create(32, 32);
        SDL_Surface* s = t->surface();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // A round-topped blob creature with a lighter belly, two eyes and a little horn.
                float dx = (x - 15.5f) / 13.0f, dy = (y - 19.0f) / 12.0f;
                bool body = dx * dx + dy * dy <= 1.0f && y <= 30;
                // The allowed half-width grows with y: 0.6 at y = 3 lets through x 15 and 16, and
                // 1.6 at y = 5 lets through 14 to 17. It is painted before the body test below,
                // whose continue would otherwise skip it, as the horn lies above the body.
                bool horn =
                    x >= 14 && x <= 17 && y >= 3 && y < 8 && std::abs(x - 15.5f) <= (y - 3) * 0.5f + 0.6f;
                if (horn) Put(s, x, y, 230, 210, 150);
                if (!body) continue;
                bool edge = dx * dx + dy * dy > 0.8f;
                bool belly = (dx * dx) / 0.3f + ((y - 25.0f) / 5.0f) * ((y - 25.0f) / 5.0f) <= 1.0f;
                // The edge is tested before the belly, so the dark outline stays unbroken where
                // the two areas overlap at the bottom.
                if (edge)
                    Put(s, x, y, 40, 90, 60);
                else if (belly)
                    Put(s, x, y, 170, 225, 160);
                else
                    Put(s, x, y, 80, 170, 100);
            }
        // Painted after the body so that they cover it. Each eye is 3 by 5 pixels, starting at x
        // 10 and 19, which puts both 4.5 pixels from the centre line at 15.5.
        for (int ex : {10, 19}) {
            for (int y = 14; y < 19; ++y)
                for (int x = ex; x < ex + 3; ++x) Put(s, x, y, 250, 250, 240);
            Put(s, ex + 1, 16, 20, 20, 30);
            Put(s, ex + 1, 17, 20, 20, 30);
        }
        t->MarkDirty();
        return std::make_shared<Sprite>(t);
    }();
    return sprite;
}

std::shared_ptr<Sprite> DemoScene::PanelSprite() {
    static std::shared_ptr<Sprite> sprite = [] {
        auto t = Texture::Create(24, 24);
        SDL_Surface* s = t->surface();
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Rounded corners of radius 6, a light rim two pixels wide, white inside (tinted by colour).
                int cx = x < 6 ? 6 - x : x > 17 ? x - 17 : 0;
                // cx and cy measure how far the pixel lies inside a corner zone and are 0 along
                // the middle. At (0, 0) both are 6 and d is about 8.5, so the pixel is skipped; at
                // (4, 4) both are 2 and d is about 2.8, so it is filled.
                int cy = y < 6 ? 6 - y : y > 17 ? y - 17 : 0;
                float d = std::sqrt(static_cast<float>(cx * cx + cy * cy));
                if (d > 6.0f) continue;
                bool rim = d > 4.0f || (cx == 0 && (y < 2 || y > 21)) || (cy == 0 && (x < 2 || x > 21));
                if (rim)
                    Put(s, x, y, 255, 255, 255);
                else
                    Put(s, x, y, 200, 200, 210);
            }
        t->MarkDirty();
        auto sp = std::make_shared<Sprite>(t);
        // The borders must cover the radius of 6, or slicing would stretch the curves. With 8 on
        // each side, the middle 8 of the 24 pixels are left to stretch.
        sp->borderLeft = sp->borderRight = sp->borderTop = sp->borderBottom = 8;
        return sp;
    }();
    return sprite;
}

// Returns the number of boxes made: two for an open cell and one for a wall cell. The layout
// depends only on the floor index and the cell, so each call builds the same maze.
int DemoScene::BuildScenery(World& world, int floors) {
    GameObject* root = world.CreateObject("Scenery");
    int boxes = 0;
    auto open = [](int floor, int x, int z) {
        // The border test comes first, so the outermost cells are wall on each floor, the lane's
        // end cells included.
        if (x <= 0 || z <= 0 || x >= FLOOR_WIDTH - 1 || z >= FLOOR_DEPTH - 1) return false;
        if (x == LANE_X) return true;  // the walking lane runs the whole floor
        if (x % 2 == 1 && z % 2 == 1) return true;
        // A binary-tree maze: each room opens north or east.
        if (x % 2 == 0 && z % 2 == 1) return Hash(x - 1, z, floor) % 2 == 0;
        // Both link tests hash the room itself, so exactly one of them holds. For room (1, 1), an
        // even hash opens cell (2, 1) and an odd one opens (1, 2). A link that falls on the border
        // stays wall.
        if (x % 2 == 1 && z % 2 == 0) return Hash(x, z - 1, floor) % 2 == 1;
        return false;
    };
    for (int f = 0; f < floors; ++f) {
        GameObject* floorRoot = world.CreateObject("Floor" + std::to_string(f + 1), &root->transform());
        // Floors follow each other along the corridor's direction.
        floorRoot->transform().localPosition = {0, 0, static_cast<float>(f * FLOOR_DEPTH)};
        for (int z = 0; z < FLOOR_DEPTH; ++z)
            for (int x = 0; x < FLOOR_WIDTH; ++x) {
                // The face list stays right after the random turn: a quarter turn about the y axis
                // swaps side faces with each other and leaves top and bottom where they are, and
                // walls show all four sides.
                auto add = [&](const char* name, float y, int tile, std::initializer_list<int> faces) {
                    GameObject* o = world.CreateObject(name, &floorRoot->transform());
                    o->transform().localPosition = {static_cast<float>(x), y, static_cast<float>(z)};
                    // Tiles are laid in quarter turns so the pattern does not repeat too plainly.
                    o->transform().localEulerAngles = {0, 90.0f * (Hash(x, z, f + 11) % 4), 0};
                    auto* box = o->AddComponent<BoxRenderer>();
                    box->sprite = TileSprite(tile);
                    box->faceVisible.fill(false);
                    for (int face : faces) box->faceVisible[face] = true;
                    ++boxes;
                };
                if (open(f, x, z)) {
                    add("FloorTile", -1, 1, {BoxRenderer::Top});
                    add("CeilingTile", 1, 2, {BoxRenderer::Bottom});
                } else {
                    add("Wall", 0, 0,
                        {BoxRenderer::Right, BoxRenderer::Left, BoxRenderer::Front, BoxRenderer::Back});
                }
            }
    }
    return boxes;
}

void DemoScene::Register(World& world) {
    // The lambda captures nothing and builds into the world it is handed, so it holds no reference
    // to the one passed here.
    world.RegisterScene(SCENE_NAME, [](World& w) { Build(w); });
}

void DemoScene::Build(World& world) {
    BuildScenery(world, 2);

    GameObject* camObj = world.CreateObject("MainCamera");
    auto* camera = camObj->AddComponent<Camera>();
    camera->SetAsMain();
    camera->viewport = {0, 150, 720, 640};
    camera->fieldOfView = 62;
    camera->fogStart = 2;
    camera->fogEnd = 11;

    // Two creatures ahead in the lane, touchable, with a label over the first.
    for (int i = 0; i < 2; ++i) {
        GameObject* m = world.CreateObject("Creature" + std::to_string(i + 1));
        // The pivot set below is at the bottom of the picture, so y = -0.5 is where the feet are
        // and the head reaches 0.2.
        m->transform().localPosition = {LANE_X + (i == 0 ? -0.15f : 0.2f), -0.5f, 4.0f + i * 2.5f};
        auto* pic = m->AddComponent<BillboardRenderer>();
        pic->sprite = CreatureSprite();
        pic->size = {0.7f, 0.7f};
        pic->pivot = {0.5f, 0};
        if (i == 1) pic->color = {255, 170, 170, 255};
        m->AddComponent<TouchArea>();
    }
    GameObject* label = world.CreateObject("CreatureLabel");
    // Shares x and z with the first creature and sits 0.15 above its head. It is a separate
    // object, not a child, so moving the creature means moving this too.
    label->transform().localPosition = {LANE_X - 0.15f, 0.35f, 4.0f};
    auto* wt = label->AddComponent<WorldText>();
    wt->SetText("Lv 3 スライム");
    wt->fontSize = 40;
    wt->characterSize = 0.004f;
    wt->color = {255, 240, 200, 255};

    // The UI.
    GameObject* canvasObj = world.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    GameObject* safe = GameObject::Create("Safe", &canvasObj->transform());
    safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeArea>();
    // The visible UI hangs under this object and not directly under the canvas, so anchors refer
    // to the safe area. The director gets it as the parent for its floating numbers too.
    Transform* root = &safe->transform();

    GameObject* header = Panel("Header", root, {58, 52, 84, 255});
    header->GetComponent<RectTransform>()->SetAnchor({0.5f, 1}, {700, 136}, {0, -74});
    Label("Title", &header->transform(), "地下迷宮へようこそ", 40, {255, 236, 190, 255},
          TextAnchor::UpperCenter);
    Text* status = Label("Subtitle", &header->transform(), "Welcome to the deep: tap a creature", 26,
                         {200, 220, 255, 255}, TextAnchor::LowerCenter)
                       ->GetComponent<Text>();

    GameObject* gaugeBack = Panel("GaugeBack", root, {30, 26, 36, 255});
    gaugeBack->GetComponent<RectTransform>()->SetAnchor({0.5f, 1}, {680, 30}, {0, -162});
    GameObject* gaugeFill = GameObject::Create("Fill", &gaugeBack->transform());
    gaugeFill->AddComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    auto* gauge = gaugeFill->AddComponent<Image>();
    gauge->type = Image::Type::Filled;
    gauge->color = {220, 70, 70, 255};

    // A small dialog over the 3D view that opens with an animation.
    GameObject* dialog = Panel("Dialog", root, {36, 40, 60, 235});
    dialog->GetComponent<RectTransform>()->SetAnchor({0.5f, 0.5f}, {460, 150}, {0, 390});
    dialog->AddComponent<CanvasGroup>();
    Label("Message", &dialog->transform(), "宝箱を見つけた!\nYou found a chest.", 28, {255, 255, 255, 255});
    auto* anim = dialog->AddComponent<Animator>();
    // Each state's first keys equal the other's last keys, so switching after a state has played
    // out is seamless. Change the 0.8 scale or the alpha ends in both places together.
    AnimatorState hidden{"Hidden",
                         0.25f,
                         false,
                         {{"", AnimTrack::Property::Alpha, {{0, {1}}, {0.25f, {0}}}},
                          {"", AnimTrack::Property::Scale, {{0, {1, 1, 1}}, {0.25f, {0.8f, 0.8f, 1}}}}}};
    AnimatorState shown{"Shown",
                        0.35f,
                        false,
                        {{"", AnimTrack::Property::Alpha, {{0, {0}}, {0.35f, {1}}}},
                         {"", AnimTrack::Property::Scale, {{0, {0.8f, 0.8f, 1}}, {0.35f, {1, 1, 1}}}}}};
    anim->AddState(hidden);
    anim->AddState(shown);
    anim->SetDefaultState("Hidden");
    anim->Play("Hidden");
    // Both transitions test the same value in opposite senses, so setting IsOpen is all that
    // callers need to do.
    anim->AddTransition({"Hidden", "Shown", {{"IsOpen", true}}, false});
    anim->AddTransition({"Shown", "Hidden", {{"IsOpen", false}}, false});

    // Controls: buttons in a row, a slider and a name field.
    GameObject* controls = Panel("Controls", root, {44, 40, 58, 255});
    controls->GetComponent<RectTransform>()->SetAnchor({0.5f, 0}, {700, 470}, {0, 240});
    GameObject* row = GameObject::Create("Buttons", &controls->transform());
    row->AddComponent<RectTransform>()->SetAnchor({0.5f, 1}, {660, 84}, {0, -60});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // Four buttons of 150 and three gaps of 12 take 636 of the row's 660, so a fifth button would
    // not fit at this size.
    h->SetSpacing(12);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    GameObject* walk = MakeButton("Walk", &row->transform(), "進む Walk", {70, 130, 90, 255});
    GameObject* stop = MakeButton("Stop", &row->transform(), "止まる Stop", {150, 90, 60, 255});
    GameObject* open = MakeButton("Open", &row->transform(), "開く Open", {70, 90, 150, 255});
    GameObject* magic = MakeButton("Magic", &row->transform(), "魔法 Magic", {110, 70, 140, 255});
    magic->GetComponent<Button>()->interactable = false;

    GameObject* sliderObj = GameObject::Create("Volume", &controls->transform());
    sliderObj->AddComponent<RectTransform>()->SetAnchor({0.5f, 1}, {560, 28}, {60, -140});
    sliderObj->AddComponent<Image>()->color = {24, 22, 30, 255};
    auto* slider = sliderObj->AddComponent<Slider>();
    GameObject* sliderFill = GameObject::Create("Fill", &sliderObj->transform());
    slider->fillRect = sliderFill->AddComponent<RectTransform>();
    sliderFill->AddComponent<Image>()->color = {120, 180, 240, 255};
    GameObject* handle = GameObject::Create("Handle", &sliderObj->transform());
    slider->handleRect = handle->AddComponent<RectTransform>();
    slider->handleRect->SetSizeDelta({24, 16});
    handle->AddComponent<Image>()->color = {240, 240, 250, 255};
    // Set after the fill and handle rectangles are attached, and without notifying, as this is a
    // starting position and not a user's change.
    slider->SetValueWithoutNotify(0.7f);
    GameObject* volLabel = UiObject("VolumeLabel", &controls->transform(), {0, 1}, {120, 40}, {80, -140});
    AddText(volLabel, "音量", 26, {230, 230, 240, 255}, TextAnchor::MiddleCenter);

    GameObject* fieldObj = Panel("NameField", &controls->transform(), {230, 230, 236, 255});
    fieldObj->GetComponent<RectTransform>()->SetAnchor({0.5f, 1}, {420, 60}, {60, -200});
    auto* field = fieldObj->AddComponent<InputField>();
    field->characterLimit = 8;
    GameObject* fieldText =
        Label("Text", &fieldObj->transform(), "", 28, {30, 30, 40, 255}, TextAnchor::MiddleLeft);
    field->textComponent = fieldText->GetComponent<Text>();
    GameObject* ph = Label("Placeholder", &fieldObj->transform(), "名前 Name", 28, {120, 120, 130, 255},
                           TextAnchor::MiddleLeft);
    field->placeholder = ph->GetComponent<Text>();
    // Comes after the text and placeholder components are attached, so the starting name has
    // somewhere to be shown; its three characters are within the limit of 8.
    field->SetText("Aoi");
    GameObject* nameLabel = UiObject("NameLabel", &controls->transform(), {0, 1}, {120, 40}, {80, -200});
    AddText(nameLabel, "名前", 26, {230, 230, 240, 255}, TextAnchor::MiddleCenter);

    // A scrolling grid of cards.
    GameObject* view = GameObject::Create("Cards", &controls->transform());
    view->AddComponent<RectTransform>()->SetAnchor({0.5f, 0}, {660, 200}, {0, 120});
    view->AddComponent<Image>()->color = {28, 26, 34, 255};
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", &view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at the top: the width follows the view,
    // and extra height extends downwards, so the first row stays at the top.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({150, 180});
    grid->SetCellSpacing({12, 12});
    grid->SetPadding({10, 10, 10, 10});
    // The height comes from the cards. In the 640 left by the padding, four columns take 636, so
    // eight cards make two rows: 2 * 180 + 12 + 20 = 392, taller than the 200 of the view, which
    // leaves 192 to scroll.
    grid->SetFitToContent(true);
    scroll->content = crt;
    const char* names[] = {"斬撃 Slash", "盾 Guard", "火球 Fire", "回復 Heal",
                           "矢 Arrow",   "毒 Venom", "雷 Bolt",   "眠り Sleep"};
    // The count must match the names array. The colours also depend on it: red reaches 216 at i =
    // 7 and would pass 255, and wrap, from i = 10.
    for (int i = 0; i < 8; ++i) {
        GameObject* card =
            Panel("Card" + std::to_string(i + 1), &content->transform(),
                  SDL_Color{static_cast<Uint8>(90 + i * 18), 80, static_cast<Uint8>(160 - i * 10), 255});
        GameObject* art = UiObject("Art", &card->transform(), {0.5f, 0.6f}, {96, 96});
        art->AddComponent<Image>()->sprite = CreatureSprite();
        GameObject* cost = UiObject("Cost", &card->transform(), {0, 1}, {40, 40}, {24, -22});
        AddText(cost, std::to_string(i % 4 + 1), 26, {255, 230, 120, 255}, TextAnchor::MiddleCenter);
        GameObject* name = UiObject("Name", &card->transform(), {0.5f, 0}, {146, 40}, {0, 26});
        AddText(name, names[i], 20, {255, 255, 255, 255}, TextAnchor::MiddleCenter);
    }

    GameObject* director = world.CreateObject("DemoDirector");
    auto* d = director->AddComponent<DemoDirector>();
    d->camera = camera;
    d->canvas = root;
    d->status = status;
    d->gauge = gauge;
    d->dialog = anim;
    // The callbacks keep plain pointers to the director, the animator and the status text, so none
    // of these may be destroyed while the buttons and touch areas can still fire.
    walk->GetComponent<Button>()->AddListener([d] { d->walking = true; });
    stop->GetComponent<Button>()->AddListener([d] { d->walking = false; });
    open->GetComponent<Button>()->AddListener([anim] { anim->SetBool("IsOpen", !anim->GetBool("IsOpen")); });
    for (const char* name : {"Creature1", "Creature2"}) {
        // Looks the creatures up by the names given above, and the result is used unchecked, so
        // renaming them there means changing this list as well.
        auto* area = world.Find(name)->GetComponent<TouchArea>();
        // Copied into the callback by value, because it runs long after this loop variable is
        // gone.
        std::string n = name;
        area->onClick = [status, n] { status->SetText("You tapped " + n); };
    }
}

}  // namespace engine
