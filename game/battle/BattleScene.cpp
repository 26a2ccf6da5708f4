/*
 * Builds the whole battle scene in code: the 3D field with camera and monster slots, the helpers
 * that run the fight, and the canvases with panels, hand, banners and dialogs. Objects are created
 * first and then wired into BattleDirector's public fields, which is how the director reaches
 * them. Sizes and positions are read from UiLayout with a default beside each, so the layout can
 * change without touching the code. The order matters: the camera must be fully set before the
 * monster panels are placed, because their positions are projected through it.
 */
#include "game/battle/BattleScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"
#include "game/battle/BattleDirector.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/BattleWindows.h"
#include "game/ui/ButtonCardController.h"
#include "game/battle/CanvasCardEffect.h"
#include "game/battle/MonsterShake.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillDirector.h"
#include "game/battle/SkillPointController.h"
#include "game/battle/UnitStatusView.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/CreateDirector.h"
#include "game/dungeon/SceneryTemplates.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* PANEL = "battle";
constexpr SDL_Color INK{250, 246, 232, 255};
constexpr SDL_Color DARK{40, 30, 24, 255};

// Indexed by layout, in step with BattleDirector::Layouts. No count may exceed SLOT_COUNT, the
// size of the arrays filled from it.
const int LAYOUT_SLOTS[3] = {3, 2, 4};

// Slot x of a layout (one or three monsters, two, four): the slots stand evenly spaced about the
// middle, from left to right. The spacing and the camera's distance together decide whether the
// outer pictures of a full row stay on the screen; the scenario tests check every monster in every slot.
float SlotX(int layout, int slot) {
    static const float fallback[3] = {1.65f, 2.0f, 1.4f};
    const float spacing = UiLayout::Number(PANEL, "slotSpacing" + std::to_string(layout), fallback[layout]);
    // Subtracting half the span centres the row on x = 0. Four slots at 1.4 stand at -2.1, -0.7,
    // 0.7 and 2.1; two slots at 2.0 stand at -1 and 1.
    return (static_cast<float>(slot) - 0.5f * static_cast<float>(LAYOUT_SLOTS[layout] - 1)) * spacing;
}

// Returns the inner safe-area transform, not the canvas, so whatever callers anchor to it stays
// inside the safe area.
Transform* SceneCanvas(const std::string& name, int order) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = order;
    GameObject* safe = GameObject::Create("Safe", &canvas->transform());
    safe->AddComponent<engine::RectTransform>();
    safe->AddComponent<engine::SafeArea>();
    return &safe->transform();
}

// The label gets no text here; whoever holds the returned pointer fills it in later.
engine::WorldText* WorldLabel(const std::string& name, Transform* parent, Vector3 at, int size, float scale,
                              SDL_Color colour) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = at;
    auto* text = o->AddComponent<engine::WorldText>();
    text->fontSize = size;
    text->characterSize = scale;
    text->color = colour;
    return text;
}

// Makes the pictures for all three layouts up front, nine in total, so choosing a layout needs no
// new objects. Entries past a layout's count stay null: the two-monster layout has nothing in
// slots 2 and 3, and readers of the arrays must allow for that.
void BuildSlots(BattleDirector& director, Transform* stage) {
    const float depth = UiLayout::Number(PANEL, "monsterDepth", 5.5f);
    for (int layout = 0; layout < 3; ++layout) {
        for (int slot = 0; slot < LAYOUT_SLOTS[layout]; ++slot) {
            const std::string suffix = std::to_string(layout) + "_" + std::to_string(slot);
            GameObject* picture = GameObject::Create("Monster" + suffix, stage);
            picture->transform().localPosition = {SlotX(layout, slot), 0, depth};
            auto* renderer = picture->AddComponent<engine::BillboardRenderer>();
            // A pivot at the bottom middle makes the object's position the monster's feet, so
            // pictures of different heights stand on the same floor. The panel placement also
            // relies on this when it projects the feet.
            renderer->pivot = {0.5f, 0};
            auto* sprite = picture->AddComponent<MonsterSpriteController>();
            sprite->Renderer = renderer;
            sprite->StatusNo = slot;
            sprite->ArrowText = WorldLabel("Arrow", &picture->transform(), {0, 0, -0.05f}, 48, 0.01f, INK);
            sprite->InfoText = WorldLabel("Info", &picture->transform(), {0, MonsterSpriteController::MARK_ABOVE_ARROW, -0.05f}, 34, 0.009f, INK);
            picture->AddComponent<MonsterShake>()->Renderer = renderer;
            auto* touch = picture->AddComponent<engine::TouchArea>();
            // The slot is captured by value since the loop variable is gone by the time of a
            // touch. The director is looked up at that moment and may be null.
            touch->onClick = [slot] {
                if (BattleDirector::Instance) BattleDirector::Instance->TouchMonster(slot);
            };
            picture->SetActive(false);
            director.Layouts[layout].Sprites[slot] = sprite;
        }
    }
}

// Centres, in canvas pixels from the left, of the panels of one layout: under each picture's feet
// where that fits on the screen, else spread evenly so no two panels overlap.
std::vector<float> PanelCentres(const engine::Camera& camera, Transform* stage, int layout, float width) {
    const int n = LAYOUT_SLOTS[layout];
    const float depth = UiLayout::Number(PANEL, "monsterDepth", 5.5f);
    const float margin = 4;
    std::vector<float> centres;
    centres.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int slot = 0; slot < n; ++slot) {
        const Vector3 feet = stage->position() + Vector3{SlotX(layout, slot), 0, depth};
        float x = 360, y = 0;
        camera.WorldToScreenPoint(feet, &x, &y);
        // Keeps a panel fully on the screen: with a width of 172 and a margin of 4, a centre can't
        // come closer than 90 pixels to either edge. Clamping can push two panels together, which
        // is why the overlap check follows it.
        centres.push_back(std::clamp(x, width / 2 + margin, engine::Screen::CANVAS_WIDTH - width / 2 - margin));
    }
    // The check compares neighbours in a sorted copy, so the result keeps its order by slot
    // number.
    std::vector<float> sorted = centres;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] - sorted[i - 1] < width + margin) {
            // One pair that is too close respreads the whole row, not just that pair. On a canvas
            // 720 wide, four slots get cells of 180 and centres at 90, 270, 450 and 630, which
            // leaves 8 pixels between panels 172 wide.
            const float cell = static_cast<float>(engine::Screen::CANVAS_WIDTH) / n;
            // Slot numbers run from left to right in every layout.
            for (int slot = 0; slot < n; ++slot) centres[slot] = cell * (slot + 0.5f);
            break;
        }
    return centres;
}

// The shared monster panels, one per slot of each layout, on the screen just below the feet of the
// pictures: they never cover a picture, and stay above the hand.
void BuildMonsterPanels(BattleDirector& director, Transform* root, const engine::Camera& camera,
                        Transform* stage) {
    GameObject* holder = UiFactory::Stretch("MonsterPanels", root);
    const Vector2 size = UiLayout::Vec("status", "monsterSize", {172, 66});
    const float depth = UiLayout::Number(PANEL, "monsterDepth", 5.5f);
    float x = 0, feetY = 0;
    // Projects the floor at the monsters' depth to find the screen height of their feet. One point
    // serves all layouts because the slots differ only in x; the x result is not used.
    camera.WorldToScreenPoint(stage->position() + Vector3{0, 0, depth}, &x, &feetY);
    const float top = feetY + UiLayout::Number(PANEL, "monsterPanelGap", 2);
    for (int layout = 0; layout < 3; ++layout) {
        const std::vector<float> centres = PanelCentres(camera, stage, layout, size.x);
        for (int slot = 0; slot < LAYOUT_SLOTS[layout]; ++slot) {
            CanvasUnitStatusController* panel = CreateMonsterStatusPanel(&holder->transform());
            panel->gameObject().SetName("MonsterStatus" + std::to_string(layout) + "_" + std::to_string(slot));
            // The anchor is the top left corner, where UI y grows upward while the screen y grows
            // downward, hence the minus sign. Half the height is added because the position is the
            // panel's centre: feet at 500, a gap of 2 and a height of 66 give y = -535.
            panel->gameObject().GetComponent<engine::RectTransform>()->SetAnchor(
                {0, 1}, size, {centres[slot], -(top + size.y / 2)});
            auto* view = panel->gameObject().AddComponent<UnitStatusView>();
            view->Panel = panel;
            // Panels start hidden like the pictures, so an empty slot shows neither.
            panel->gameObject().SetActive(false);
            director.Layouts[layout].Statuses[slot] = view;
        }
    }
}

// The shared hero panel, with the battle's flash over each of its point values.
UnitStatusView* BuildHeroPanel(Transform* root, BattleDirector& director) {
    CanvasUnitStatusController* panel = CreateHeroStatusPanel(root);
    auto* view = panel->gameObject().AddComponent<UnitStatusView>();
    view->Panel = panel;
    Transform* bar = panel->transform().Find("Bar");
    // Set here as a side effect: the caller gets the view back and finds the panel behind it in
    // the director.
    director.HeroStatusController = panel;
    // Ties a group of the panel to its point code and to the director's field that will receive
    // the controller. The field is held by address so that one loop can fill all three.
    struct Window {
        const char* name;
        PointCode code;
        game::SkillPointController** slot;
    };
    for (const Window& w :
         {Window{"SkillPoint", PointCode::SkillPoint, &director.SkillPointController},
          Window{"ArrowPoint", PointCode::ArrowPoint, &director.ArrowPointController},
          Window{"MaterialPoint", PointCode::MaterialPoint, &director.MaterialPointController}}) {
        Transform* group = bar ? bar->Find(w.name) : nullptr;
        // If the panel lacks the bar or the group, a one-pixel host stands in, so the director's
        // three controllers are set in either case.
        GameObject* host = group ? &group->gameObject() : UiFactory::Rect(w.name, root, {0, 0}, {1, 1});
        auto* controller = host->AddComponent<SkillPointController>();
        controller->Code = w.code;
        GameObject* flash = UiFactory::Stretch("Flash", &host->transform(), -4);
        // The colour starts with alpha 0, so the flash is invisible until its alpha is raised. It
        // covers the point value and must not take touches.
        controller->WindowImage = UiFactory::Picture(flash, "ui_solid", {255, 70, 50, 0});
        controller->WindowImage->raycastTarget = false;
        *w.slot = controller;
    }
    // In battle the panel's deck button lists the draw pile.
    if (Transform* deck = panel->transform().Find("DeckButton"))
        if (auto* button = deck->gameObject().GetComponent<engine::Button>()) {
            // Listeners add up, so those already on the button are dropped first; otherwise one
            // tap would also run the old action.
            button->RemoveAllListeners();
            button->AddListener([&director] { director.ButtonDeck(); });
        }
    return view;
}

}  // namespace

void BuildBattleScene(engine::World& world) {
    // The game manager's data comes first and the current database second. With neither, no
    // templates are registered here, but the scene is still built.
    const DatabaseOperator* data = GameManager::Data();
    if (!data) data = DatabaseOperator::Current();
    if (data) {
        RegisterSceneryTemplates(data->DungeonData);
        RegisterBattleTemplates(data->PrefabData);
    }

    // The 3D field: the backdrop, the monsters' stage on the floor's top and the camera before them.
    GameObject* field = world.CreateObject("Field");
    GameObject* background = world.CreateObject("Background", &field->transform());
    GameObject* stage = world.CreateObject("Stage", &field->transform());
    // Slots, hero mark and effects are placed relative to the stage, so this height lifts them
    // together. Code that needs world positions, such as the panel projection, has to add the
    // stage's position.
    stage->transform().localPosition = {0, 0.5f, 0};

    GameObject* cameraObject = world.CreateObject("BattleCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAsMain();
    // The pair holds height and depth, not x and y: its x becomes the camera's y and its y the
    // camera's z. The default puts the camera at (0, 2, -0.2).
    const Vector2 eye = UiLayout::Vec(PANEL, "cameraYZ", {2.0f, -0.2f});
    cameraObject->transform().localPosition = {0, eye.x, eye.y};
    cameraObject->transform().localEulerAngles = {UiLayout::Number(PANEL, "cameraPitch", 5), 0, 0};
    camera->fieldOfView = UiLayout::Number(PANEL, "fieldOfView", 45);
    // The field shows between the status bar and the hand.
    camera->viewport = {0, UiLayout::Number(PANEL, "fieldTop", 100), 720,
                        UiLayout::Number(PANEL, "fieldHeight", 760)};
    // With the default layout the monsters are 5.7 units from the camera along z (5.5 + 0.2), a
    // little nearer than the fog's start. Moving the camera or the monsters calls for a look at
    // these values too.
    camera->fogStart = 6;
    camera->fogEnd = 22;
    camera->fogFloor = 0.25f;

    auto* builder = world.CreateObject("CreateDirector")->AddComponent<CreateDirector>();
    auto* skills = world.CreateObject("SkillDirector")->AddComponent<SkillDirector>();
    auto* effects = world.CreateObject("BattleEffects")->AddComponent<BattleEffectView>();
    effects->Field = &stage->transform();
    // Brings effects in front of the monsters' pictures. ShowEffect takes off another 0.1, so by
    // default an effect is drawn at depth 5.1 against 5.5 for the picture.
    effects->MonsterDepth = UiLayout::Number(PANEL, "monsterDepth", 5.5f) - 0.3f;
    // The skill engine reports its effects through this pointer, despite the field's name.
    skills->HeroStatus = effects;

    auto* director = world.CreateObject("BattleDirector")->AddComponent<BattleDirector>();
    director->CreateDirector = builder;
    director->BackgroundTransform = &background->transform();

    GameObject* hero = world.CreateObject("Hero", &stage->transform());
    // Low and near: what hits the hero flashes at the bottom of the field, apart from the monsters.
    hero->transform().localPosition = {0, 0.2f, 2.2f};
    director->HeroObject = hero;
    // Both need the same object: the effect view recognises a hit on the hero by comparing the
    // effect's position with this mark.
    effects->HeroObject = hero;

    BuildSlots(*director, &stage->transform());

    GameObject* aim = world.CreateObject("TouchEffect", &stage->transform());
    auto* aimPicture = aim->AddComponent<engine::BillboardRenderer>();
    aimPicture->sprite = UiFactory::GetSprite("fx_power_0");
    aimPicture->size = {1.1f, 1.1f};
    aimPicture->alpha = 0.7f;
    aim->SetActive(false);
    director->TouchEffectObject = aim;

    // The screen.
    Transform* root = SceneCanvas("BattleCanvas", 0);
    // Sorting order 20 against 0 puts dialogs above everything on the battle canvas.
    director->DialogParent = SceneCanvas("BattleDialogs", 20);
    director->HeroStatus = BuildHeroPanel(root, *director);
    // Must follow BuildHeroPanel, which sets HeroStatusController; before that call the pointer is
    // still null and equipment icons would not flash.
    effects->HeroPanel = director->HeroStatusController;
    // Reads the camera's position, pitch, field of view and viewport, so a later change to any of
    // them would leave the panels out of line with the pictures.
    BuildMonsterPanels(*director, root, *camera, &stage->transform());

    // The table under the hand stays while the hand is away, so the monsters' turn shows no hole.
    GameObject* table =
        UiFactory::Rect("HandTable", root, {0.5f, 0}, UiLayout::Vec(PANEL, "handSize", {720, 420}),
                        UiLayout::Vec(PANEL, "handPosition", {0, 210}));
    // The table uses the same size and position keys as the hand, so the two stay together when
    // the layout changes.
    UiFactory::Picture(table, "ui_panel");
    GameObject* hand = UiFactory::Rect("Hand", root, {0.5f, 0}, UiLayout::Vec(PANEL, "handSize", {720, 420}),
                                       UiLayout::Vec(PANEL, "handPosition", {0, 210}));
    director->CanvasSkillObject = hand;
    GameObject* layout = UiFactory::Stretch("SkillLayout", &hand->transform(), 14);
    auto* grid = layout->AddComponent<engine::GridLayoutGroup>();
    // The defaults fill the width exactly: six cards of 112 with five gaps of 4 make 692, which is
    // 720 less 14 on each side. Two rows need 2 * 156 + 8 = 320 pixels. A wider card or gap calls
    // for fewer columns.
    grid->SetCellSize(UiLayout::Vec("card", "size", {112, 156}));
    grid->SetCellSpacing({4, 8});
    grid->SetColumns(6);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    director->SkillLayout = &layout->transform();
    director->SkillGrid = grid;
    // A sibling of the card layout with the same inset, so effects share its coordinates without
    // the grid arranging them as if they were cards.
    director->SkillEffect = &UiFactory::Stretch("SkillEffect", &hand->transform(), 14)->transform();
    // Hiding the hand also hides its children: the cards, their effects and the end-turn button
    // added below.
    hand->SetActive(false);

    // The end-turn button belongs to the hand: it goes away with it during the monsters' turn.
    UiFactory::TextButton("EndTurnButton", &hand->transform(), "TurnEnd", "ui_button", {1, 1},
                          UiLayout::Vec(PANEL, "endTurnSize", {210, 84}),
                          UiLayout::Vec(PANEL, "endTurnPosition", {-118, 50}),
                          [director] { director->ButtonEndTurn(); });
    // The gained-card effect flies to the hero panel's deck button; its parts share one anchor.
    GameObject* gained = UiFactory::Stretch("CardEffect", root);
    auto* cardEffect = gained->AddComponent<CanvasCardEffect>();
    ButtonCardController* shown = BuildCardView(&gained->transform());
    // The card and the glow start at the same point, so the glow sits at the card's centre.
    shown->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({1, 1}, {112, 156}, {-360, -560});
    shown->gameObject().SetActive(false);
    cardEffect->CardController = shown;
    GameObject* glow = UiFactory::Rect("Glow", &gained->transform(), {1, 1}, {90, 90}, {-360, -560});
    // The glow is decoration and lets touches pass.
    UiFactory::Picture(glow, "fx_power_1")->raycastTarget = false;
    glow->SetActive(false);
    cardEffect->SkillEffect = glow;
    GameObject* target = UiFactory::Rect("DeckTarget", &gained->transform(), {1, 1}, {10, 10},
                                         UiLayout::Vec(PANEL, "deckTarget", {-206, -266}));
    // The target has no picture; it just marks where the flight ends. Moving the deck button means
    // changing this position as well.
    cardEffect->SkillButtonObject = target;

    GameObject* win = UiFactory::Stretch("WinEffect", root);
    GameObject* banner = UiFactory::Rect("Banner", &win->transform(), {0.5f, 0.5f}, {620, 170}, {0, 240});
    UiFactory::Picture(banner, "ui_title_backdrop");
    UiFactory::Label("Text", &banner->transform(), UiFactory::UiText("Victory"), 64, {255, 236, 160, 255});
    // The banner is a child of this object, so switching the parent shows or hides the whole
    // victory display.
    win->SetActive(false);
    director->WinEffectObject = win;

    // Where the hand is on the player's turn: the hand is away while the monsters act.
    GameObject* turn = UiFactory::Rect("MonsterTurnBanner", root, {0.5f, 0},
                                       UiLayout::Vec(PANEL, "turnBannerSize", {560, 110}),
                                       UiLayout::Vec(PANEL, "turnBannerPosition", {0, 240}));
    // The banner lies over the lower part of the screen and must not take touches.
    UiFactory::Picture(turn, "ui_title_backdrop")->raycastTarget = false;
    UiFactory::Label("Text", &turn->transform(), UiFactory::UiText("MonsterTurn"),
                     static_cast<int>(UiLayout::Number(PANEL, "turnBannerFontSize", 44)), {255, 226, 160, 255});
    turn->SetActive(false);
    director->MonsterTurnObject = turn;
}

// Registering stores the builder under the scene's name and creates nothing yet. The builder works
// on the world handed to it when it runs, so it captures nothing from here.
void RegisterBattleScene(engine::World& world) {
    world.RegisterScene(ToString(SceneName::Battle), [](engine::World& w) { BuildBattleScene(w); });
}

}  // namespace game
