#include "game/battle/BattleScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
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
#include "game/battle/BattleStatusPanels.h"
#include "game/battle/BattleWindows.h"
#include "game/battle/ButtonCardController.h"
#include "game/battle/CanvasCardEffect.h"
#include "game/battle/MonsterShake.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillDirector.h"
#include "game/battle/SkillPointController.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/CreateDirector.h"
#include "game/dungeon/SceneryTemplates.h"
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

// Slot x positions of the three layouts: one or three monsters, two, four.
const float LAYOUT_X[3][BattleDirector::SLOT_COUNT] = {
    {-1.9f, 0, 1.9f, 0}, {-1.1f, 1.1f, 0, 0}, {-2.55f, -0.85f, 0.85f, 2.55f}};
const int LAYOUT_SLOTS[3] = {3, 2, 4};

Transform* SceneCanvas(const std::string& name, int order) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = order;
    GameObject* safe = GameObject::Create("Safe", &canvas->transform());
    safe->AddComponent<engine::RectTransform>();
    safe->AddComponent<engine::SafeArea>();
    return &safe->transform();
}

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

void BuildSlots(BattleDirector& director, Transform* stage) {
    const float depth = UiLayout::Number(PANEL, "monsterDepth", 5.5f);
    for (int layout = 0; layout < 3; ++layout) {
        for (int slot = 0; slot < LAYOUT_SLOTS[layout]; ++slot) {
            const std::string suffix = std::to_string(layout) + "_" + std::to_string(slot);
            const float x = LAYOUT_X[layout][slot];

            GameObject* panel = GameObject::Create("MonsterStatus" + suffix, stage);
            panel->transform().localPosition = {x, 0, depth};
            auto* status = panel->AddComponent<MonsterStatusPanel>();
            // In front of the feet and low enough to read below the picture.
            status->StateText = WorldLabel("State", &panel->transform(), {0, 0.56f, -1.6f}, 26, 0.0055f,
                                           {200, 225, 255, 255});
            status->NameText = WorldLabel("Name", &panel->transform(), {0, 0.36f, -1.6f}, 30, 0.0065f, INK);
            status->LifeText =
                WorldLabel("Life", &panel->transform(), {0, 0.16f, -1.6f}, 30, 0.0065f, {255, 205, 195, 255});
            panel->SetActive(false);

            GameObject* picture = GameObject::Create("Monster" + suffix, stage);
            picture->transform().localPosition = {x, 0, depth};
            auto* renderer = picture->AddComponent<engine::BillboardRenderer>();
            renderer->pivot = {0.5f, 0};
            auto* sprite = picture->AddComponent<MonsterSpriteController>();
            sprite->Renderer = renderer;
            sprite->StatusNo = slot;
            sprite->ArrowText = WorldLabel("Arrow", &picture->transform(), {0, 0, -0.05f}, 48, 0.01f, INK);
            sprite->InfoText = WorldLabel("Info", &picture->transform(), {0, 0.3f, -0.05f}, 34, 0.009f, INK);
            picture->AddComponent<MonsterShake>()->Renderer = renderer;
            auto* touch = picture->AddComponent<engine::TouchArea>();
            touch->onClick = [slot] {
                if (BattleDirector::Instance) BattleDirector::Instance->TouchMonster(slot);
            };
            picture->SetActive(false);

            director.Layouts[layout].Sprites[slot] = sprite;
            director.Layouts[layout].Statuses[slot] = status;
        }
    }
}

HeroStatusPanel* BuildHeroPanel(Transform* root) {
    GameObject* frame =
        UiFactory::Rect("HeroStatus", root, {0.5f, 1}, UiLayout::Vec(PANEL, "heroSize", {700, 150}),
                        UiLayout::Vec(PANEL, "heroPosition", {0, -85}));
    UiFactory::Picture(frame, "ui_panel");
    auto* panel = frame->AddComponent<HeroStatusPanel>();
    panel->Frame = frame->GetComponent<engine::RectTransform>();
    Transform* t = &frame->transform();
    panel->JobIcon = UiFactory::Picture(UiFactory::Rect("Job", t, {0, 0.5f}, {104, 104}, {70, 0}), "ui_slot");
    panel->JobIcon->sprite = nullptr;
    GameObject* level = UiFactory::Rect("Level", t, {0, 1}, {200, 36}, {236, -30});
    panel->LevelText =
        UiFactory::Label("Text", &level->transform(), "", 24, INK, engine::TextAnchor::MiddleLeft);

    GameObject* bar = UiFactory::Rect("LifeBar", t, {0, 0.5f}, {400, 34}, {384, 0});
    UiFactory::Picture(bar, "ui_solid", {60, 30, 26, 255});
    GameObject* fill = UiFactory::Stretch("Fill", &bar->transform(), 3);
    panel->LifeBar = UiFactory::Picture(fill, "ui_solid", {214, 64, 52, 255});
    panel->LifeBar->type = engine::Image::Type::Filled;
    panel->LifeText = UiFactory::Label("Text", &bar->transform(), "", 22, INK);
    UiFactory::Picture(UiFactory::Rect("LifeIcon", t, {0, 0.5f}, {36, 36}, {158, 0}), "stat_life");

    GameObject* guard = UiFactory::Rect("Guard", t, {1, 0.5f}, {90, 40}, {-100, 22});
    UiFactory::Picture(UiFactory::Rect("Icon", &guard->transform(), {0, 0.5f}, {36, 36}, {18, 0}),
                       "cat_guard");
    GameObject* guardText = UiFactory::Rect("Value", &guard->transform(), {1, 0.5f}, {50, 36}, {-25, 0});
    panel->GuardText = UiFactory::Label("Text", &guardText->transform(), "0", 24, INK);
    GameObject* food = UiFactory::Rect("Food", t, {1, 0.5f}, {90, 40}, {-100, -22});
    UiFactory::Picture(UiFactory::Rect("Icon", &food->transform(), {0, 0.5f}, {36, 36}, {18, 0}),
                       "stat_food");
    GameObject* foodText = UiFactory::Rect("Value", &food->transform(), {1, 0.5f}, {50, 36}, {-25, 0});
    panel->FoodText = UiFactory::Label("Text", &foodText->transform(), "0", 24, INK);

    GameObject* conditions = UiFactory::Rect("Conditions", t, {0, 0}, {460, 30}, {370, 24});
    panel->ConditionText = UiFactory::Label("Text", &conditions->transform(), "", 18, {200, 215, 255, 255},
                                            engine::TextAnchor::MiddleLeft);
    return panel;
}

SkillPointController* BuildPointWindow(const std::string& name, Transform* parent, Vector2 position,
                                       const std::string& icon, PointCode code) {
    GameObject* window = UiFactory::Rect(name, parent, {0, 0}, {110, 64}, position);
    UiFactory::Picture(window, "ui_slot");
    auto* controller = window->AddComponent<SkillPointController>();
    controller->Code = code;
    UiFactory::Picture(UiFactory::Rect("Icon", &window->transform(), {0, 0.5f}, {44, 44}, {30, 0}), icon);
    GameObject* value = UiFactory::Rect("Value", &window->transform(), {1, 0.5f}, {60, 50}, {-32, 0});
    controller->PointText = UiFactory::Label("Text", &value->transform(), "0", 30, DARK);
    GameObject* flash = UiFactory::Stretch("Flash", &window->transform());
    controller->WindowImage = UiFactory::Picture(flash, "ui_solid", {255, 70, 50, 0});
    controller->WindowImage->raycastTarget = false;
    return controller;
}

}  // namespace

void BuildBattleScene(engine::World& world) {
    const DatabaseOperator* data = GameManager::Data();
    if (!data) data = DatabaseOperator::Current();
    if (data) RegisterSceneryTemplates(data->DungeonData);
    RegisterBattleEffectTemplates();

    // The 3D field: the backdrop, the monsters' stage on the floor's top and the camera before them.
    GameObject* field = world.CreateObject("Field");
    GameObject* background = world.CreateObject("Background", &field->transform());
    GameObject* stage = world.CreateObject("Stage", &field->transform());
    stage->transform().localPosition = {0, 0.5f, 0};

    GameObject* cameraObject = world.CreateObject("BattleCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAsMain();
    const Vector2 eye = UiLayout::Vec(PANEL, "cameraYZ", {2.0f, -1.2f});
    cameraObject->transform().localPosition = {0, eye.x, eye.y};
    cameraObject->transform().localEulerAngles = {UiLayout::Number(PANEL, "cameraPitch", 5), 0, 0};
    camera->fieldOfView = UiLayout::Number(PANEL, "fieldOfView", 55);
    // The field shows between the status bar and the hand.
    camera->viewport = {0, UiLayout::Number(PANEL, "fieldTop", 100), 720,
                        UiLayout::Number(PANEL, "fieldHeight", 760)};
    camera->fogStart = 6;
    camera->fogEnd = 22;
    camera->fogFloor = 0.25f;

    auto* builder = world.CreateObject("CreateDirector")->AddComponent<CreateDirector>();
    auto* skills = world.CreateObject("SkillDirector")->AddComponent<SkillDirector>();
    auto* effects = world.CreateObject("BattleEffects")->AddComponent<BattleEffectView>();
    effects->Field = &stage->transform();
    effects->MonsterDepth = UiLayout::Number(PANEL, "monsterDepth", 5.5f) - 0.3f;
    skills->HeroStatus = effects;

    auto* director = world.CreateObject("BattleDirector")->AddComponent<BattleDirector>();
    director->CreateDirector = builder;
    director->BackgroundTransform = &background->transform();

    GameObject* hero = world.CreateObject("Hero", &stage->transform());
    // Low and near: what hits the hero flashes at the bottom of the field, apart from the monsters.
    hero->transform().localPosition = {0, 0.2f, 2.2f};
    director->HeroObject = hero;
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
    director->DialogParent = SceneCanvas("BattleDialogs", 20);
    HeroStatusPanel* heroPanel = BuildHeroPanel(root);
    director->HeroStatus = heroPanel;

    director->SkillPointController = BuildPointWindow(
        "SkillPoint", root, UiLayout::Vec(PANEL, "spPosition", {68, 470}), "pt_sp", PointCode::SkillPoint);
    director->ArrowPointController = BuildPointWindow(
        "ArrowPoint", root, UiLayout::Vec(PANEL, "apPosition", {188, 470}), "pt_ap", PointCode::ArrowPoint);
    director->MaterialPointController =
        BuildPointWindow("MaterialPoint", root, UiLayout::Vec(PANEL, "mpPosition", {308, 470}), "pt_mp",
                         PointCode::MaterialPoint);

    // The table under the hand stays while the hand is away, so the monsters' turn shows no hole.
    GameObject* table =
        UiFactory::Rect("HandTable", root, {0.5f, 0}, UiLayout::Vec(PANEL, "handSize", {720, 420}),
                        UiLayout::Vec(PANEL, "handPosition", {0, 210}));
    UiFactory::Picture(table, "ui_panel");
    GameObject* hand = UiFactory::Rect("Hand", root, {0.5f, 0}, UiLayout::Vec(PANEL, "handSize", {720, 420}),
                                       UiLayout::Vec(PANEL, "handPosition", {0, 210}));
    director->CanvasSkillObject = hand;
    GameObject* layout = UiFactory::Stretch("SkillLayout", &hand->transform(), 14);
    auto* grid = layout->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = UiLayout::Vec("battle_card", "size", {112, 156});
    grid->cellSpacing = {4, 8};
    grid->columns = 6;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    director->SkillLayout = &layout->transform();
    director->SkillGrid = grid;
    director->SkillEffect = &UiFactory::Stretch("SkillEffect", &hand->transform(), 14)->transform();
    hand->SetActive(false);

    // The end-turn button belongs to the hand: it goes away with it during the monsters' turn.
    UiFactory::TextButton("EndTurnButton", &hand->transform(), "TurnEnd", "ui_button", {1, 1},
                          UiLayout::Vec(PANEL, "endTurnSize", {210, 84}),
                          UiLayout::Vec(PANEL, "endTurnPosition", {-118, 50}),
                          [director] { director->ButtonEndTurn(); });
    engine::Button* deck = UiFactory::TextButton("DeckButton", root, "Deck", "ui_button_blue", {1, 0},
                                                 {110, 84}, UiLayout::Vec(PANEL, "deckPosition", {-290, 470}),
                                                 [director] { director->ButtonDeck(); });

    // The gained-card effect flies to the deck button; its parts share the button's anchor.
    GameObject* gained = UiFactory::Stretch("CardEffect", root);
    auto* cardEffect = gained->AddComponent<CanvasCardEffect>();
    ButtonCardController* shown = BuildCardView(&gained->transform());
    shown->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({1, 0}, {112, 156}, {-360, 700});
    shown->gameObject().SetActive(false);
    cardEffect->CardController = shown;
    GameObject* glow = UiFactory::Rect("Glow", &gained->transform(), {1, 0}, {90, 90}, {-360, 700});
    UiFactory::Picture(glow, "fx_power_1")->raycastTarget = false;
    glow->SetActive(false);
    cardEffect->SkillEffect = glow;
    GameObject* target =
        UiFactory::Rect("DeckTarget", &gained->transform(), {1, 0}, {10, 10},
                        deck->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition);
    cardEffect->SkillButtonObject = target;

    GameObject* win = UiFactory::Stretch("WinEffect", root);
    GameObject* banner = UiFactory::Rect("Banner", &win->transform(), {0.5f, 0.5f}, {620, 170}, {0, 240});
    UiFactory::Picture(banner, "ui_title_backdrop");
    UiFactory::Label("Text", &banner->transform(), UiFactory::UiText("Victory"), 64, {255, 236, 160, 255});
    win->SetActive(false);
    director->WinEffectObject = win;
}

void RegisterBattleScene(engine::World& world) {
    world.RegisterScene(ToString(SceneName::Battle), [](engine::World& w) { BuildBattleScene(w); });
}

}  // namespace game
