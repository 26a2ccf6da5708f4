/*
 * Builds the dungeon scene: a fixed camera, the objects carrying the directors, and one canvas for
 * the controls with another for dialogs. The parts are wired together through the
 * DungeonDirector's public fields, which its own methods later read. Sizes, positions and speeds
 * are looked up under the "dungeon" panel name, each with a default beside its key. Registration
 * only stores the builder under the scene's name, so nothing is created until that builder runs.
 */
#include "game/dungeon/DungeonScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/dungeon/CreateDirector.h"
#include "game/dungeon/DungeonDirector.h"
#include "game/dungeon/SceneryTemplates.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* PANEL = "dungeon";

// Returns the "Safe" child instead of the canvas itself, so whatever callers attach is laid out
// inside the safe area. The higher `order` is drawn on top, which puts the dialogs at 20 over the
// controls at 0.
Transform* SceneCanvas(const std::string& name, int order) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = order;
    GameObject* safe = GameObject::Create("Safe", &canvas->transform());
    safe->AddComponent<engine::RectTransform>();
    safe->AddComponent<engine::SafeArea>();
    return &safe->transform();
}

// One side's announcement above its turn button: the next floor's icon on a small plate and the
// monster count beside it.
void BuildInfo(const std::string& name, Transform* root, Vector2 anchor, Vector2 position, GameObject*& object,
               engine::Image*& image, engine::Text*& text) {
    // The three reference parameters are the director's own fields, filled here so that UpdateInfo
    // can later switch the plate, its icon and its count.
    object = UiFactory::Rect(name, root, anchor, UiLayout::Vec(PANEL, "infoSize", {200, 104}), position);
    // None of the plate's graphics is a raycast target, so the announcement does not take taps.
    UiFactory::Picture(object, "ui_panel")->raycastTarget = false;
    const float icon = UiLayout::Number(PANEL, "infoIcon", 80);
    // The x offset is half the icon plus 12: the default icon of 80 is placed at 52 from the
    // plate's left edge.
    GameObject* picture = UiFactory::Rect("Image", &object->transform(), {0, 0.5f}, {icon, icon}, {12 + icon / 2, 0});
    image = UiFactory::Picture(picture, "dungeon_battle");
    image->raycastTarget = false;
    GameObject* label = UiFactory::Rect("Count", &object->transform(), {1, 0.5f}, {90, icon}, {-54, 0});
    text = UiFactory::Label("Text", &label->transform(), "", static_cast<int>(UiLayout::Number(PANEL, "infoFont", 44)),
                            UiLayout::Colour(PANEL, "infoColour", {250, 246, 232, 255}));
    text->raycastTarget = false;
}

}  // namespace

void BuildDungeonScene(engine::World& world) {
    // Without a database the scene is still built, but no scenery templates are registered here.
    const DatabaseOperator* data = GameManager::Data();
    if (!data) data = DatabaseOperator::Current();
    if (data) RegisterSceneryTemplates(data->DungeonData);

    // The hero stands at the camera; the corridor is what moves.
    GameObject* cameraObject = world.CreateObject("DungeonCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAsMain();
    // The pair holds height and depth, so eye.x goes to y and eye.y to z; the default places the
    // camera at y 1.6, z -1.
    const Vector2 eye = UiLayout::Vec(PANEL, "cameraYZ", {1.6f, -1.0f});
    cameraObject->transform().localPosition = {0, eye.x, eye.y};
    cameraObject->transform().localEulerAngles = {UiLayout::Number(PANEL, "cameraPitch", 0), 0, 0};
    camera->fieldOfView = UiLayout::Number(PANEL, "fieldOfView", 60);
    const float top = UiLayout::Number(PANEL, "fieldTop", 0);
    // The height shrinks by the same amount the top moves down, so the lower edge stays at 1280: a
    // top of 100 leaves a height of 1180.
    camera->viewport = {0, top, 720, 1280 - top};
    camera->fogStart = UiLayout::Number(PANEL, "fogStart", 4);
    camera->fogEnd = UiLayout::Number(PANEL, "fogEnd", 24);
    camera->fogFloor = UiLayout::Number(PANEL, "fogFloor", 0.15f);

    auto* builder = world.CreateObject("CreateDirector")->AddComponent<CreateDirector>();
    auto* skills = world.CreateObject("SkillDirector")->AddComponent<SkillDirector>();
    auto* director = world.CreateObject("DungeonDirector")->AddComponent<DungeonDirector>();
    // These fields have to be filled before the director's Start runs, because it builds the first
    // corridor through CreateDirector and gives HeroObject to the hero's record.
    director->CreateDirector = builder;
    director->SkillDirector = skills;
    director->moveSpeed = UiLayout::Number(PANEL, "moveSpeed", 10);
    director->turnSpeed = UiLayout::Number(PANEL, "turnSpeed", 8);
    GameObject* hero = world.CreateObject("Hero", &cameraObject->transform());
    director->HeroObject = hero;

    Transform* root = SceneCanvas("DungeonCanvas", 0);
    director->DialogParent = SceneCanvas("DungeonDialogs", 20);
    director->HeroStatus = CreateHeroStatusPanel(root);

    GameObject* info = UiFactory::Rect("DungeonInfo", root, {0, 1}, UiLayout::Vec(PANEL, "dungeonIconSize", {192, 120}),
                                       UiLayout::Vec(PANEL, "dungeonIconPosition", {112, -320}));
    director->DungeonInfoImage = UiFactory::Picture(info, "dungeon_plain");
    director->DungeonInfoImage->raycastTarget = false;

    const Vector2 buttonSize = UiLayout::Vec(PANEL, "buttonSize", {150, 150});
    engine::Button* forward =
        UiFactory::IconButton("ButtonForward", root, "ui_arrow_up", {0.5f, 0}, buttonSize,
                              UiLayout::Vec(PANEL, "forwardPosition", {0, 190}), [director] { director->ButtonMove(); });
    director->ButtonForwardObject = &forward->gameObject();

    // One parent holds both turn buttons, so the director shows or hides them together. DungeonBot
    // finds the children by the names "Left" and "Right", so renaming them here stops its turns.
    GameObject* turn = UiFactory::Stretch("ButtonTurn", root);
    const Vector2 side = UiLayout::Vec(PANEL, "turnPosition", {140, 190});
    UiFactory::IconButton("Left", &turn->transform(), "ui_arrow_left", {0, 0}, buttonSize, side,
                          [director] { director->ButtonTurn(0); });
    // The right button mirrors the left one: the same offset with x negated, measured from the
    // opposite corner.
    UiFactory::IconButton("Right", &turn->transform(), "ui_arrow_right", {1, 0}, buttonSize, {-side.x, side.y},
                          [director] { director->ButtonTurn(1); });
    director->ButtonTurnObject = turn;

    // By default the plates sit at y 350, 160 above the turn buttons at 190, and are mirrored the
    // same way.
    const Vector2 infoAt = UiLayout::Vec(PANEL, "infoPosition", {140, 350});
    BuildInfo("LeftInfo", root, {0, 0}, infoAt, director->LeftInfoObject, director->LeftInfoImage,
              director->LeftInfoText);
    BuildInfo("RightInfo", root, {1, 0}, {-infoAt.x, infoAt.y}, director->RightInfoObject, director->RightInfoImage,
              director->RightInfoText);
}

void RegisterDungeonScene(engine::World& world) {
    world.RegisterScene(ToString(SceneName::Dungeon), [](engine::World& w) { BuildDungeonScene(w); });
}

}  // namespace game
