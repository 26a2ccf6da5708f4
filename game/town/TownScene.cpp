/*
 * Builds the town's object tree in code and wires it to TownDirector. RegisterTownScene hands the
 * builder to the world; BuildTownScene creates the director, three canvases, the services, the map
 * buttons and the dialogs, and stores in the director the texts, images and dialogs it works with
 * later. Buttons call back into the director or a small controller through captured pointers. Most
 * sizes, positions, fonts and colours are looked up in UiLayout, with the value in the code as
 * fallback. DialogParent has to be set before the dialogs are built, and TownBot depends on object
 * names used here.
 */
#include "game/town/TownScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/GameCodes.h"
#include "game/town/ButtonDungeonController.h"
#include "game/town/CanvasReviewController.h"
#include "game/town/TownDirector.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/TextRainbow.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Each name selects one panel's entries in UiLayout, so the same key, such as "buttonSize", can
// hold a different value per dialog.
constexpr const char* PANEL = "town";
constexpr const char* DUNGEON_PANEL = "town_dungeon";
constexpr const char* REVIEW_PANEL = "town_review";
constexpr const char* TOWER_PANEL = "town_tower";

// Returns the Safe child and not the canvas, so whatever is attached to the result stays within
// the safe area and has a path such as "TownCanvas/Safe/Inn". A canvas with a higher order draws
// over one with a lower order.
Transform* SceneCanvas(const std::string& name, int order) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = order;
    GameObject* safe = GameObject::Create("Safe", &canvas->transform());
    safe->AddComponent<engine::RectTransform>();
    safe->AddComponent<engine::SafeArea>();
    return &safe->transform();
}

// Layout numbers are floats; the cast drops the fraction, so 30.8 becomes 30.
int Font(const char* panel, const char* key, float fallback) {
    return static_cast<int>(UiLayout::Number(panel, key, fallback));
}

SDL_Color Ink(const char* panel) { return UiLayout::Colour(panel, "ink", {58, 36, 22, 255}); }

// A text in its own rectangle of the parent.
engine::Text* TextAt(const char* panel, Transform* parent, const std::string& name, const char* size,
                     const char* position, const char* font, Vector2 anchor, SDL_Color ink,
                     engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    // Size and position belong to the box, which carries the caller's name. The label inside it is
    // what gets returned, so to move the text its parent has to be moved.
    GameObject* box = UiFactory::Rect(name, parent, anchor, UiLayout::Vec(panel, size, {300, 60}),
                                      UiLayout::Vec(panel, position, {0, 0}));
    engine::Text* text = UiFactory::Label("Text", &box->transform(), "", Font(panel, font, 30), ink, align);
    // Text must not catch taps: some of these labels lie on top of a button that has to receive
    // them.
    text->raycastTarget = false;
    return text;
}

// One service: its picture and name on a button, its price on a plate below.
engine::Text* BuildService(Transform* root, const std::string& name, const char* caption, const char* picture,
                           Vector2 at, std::function<void()> onClick) {
    // The service is a plain frame with the button and the price plate as its children, so both
    // move together when its position changes.
    const Vector2 size = UiLayout::Vec(PANEL, "serviceSize", {212, 200});
    GameObject* service = UiFactory::Rect(name, root, {0.5f, 1}, size, at);
    engine::Button* button = UiFactory::TextButton("Button", &service->transform(), caption, "ui_button",
                                                   {0.5f, 1}, UiLayout::Vec(PANEL, "serviceButtonSize", {212, 190}),
                                                   UiLayout::Vec(PANEL, "serviceButtonPosition", {0, -95}),
                                                   std::move(onClick));
    // The caption made by TextButton is moved to a strip at the bottom to leave room for the icon.
    // Anchors from 0 to 1 in x with a width delta of 0 make it as wide as the button; by default
    // the strip is 60 high and starts 14 above the lower edge.
    if (engine::Transform* label = button->gameObject().transform().Find("Text")) {
        auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({0, UiLayout::Number(PANEL, "serviceCaptionHeight", 60)});
        rect->SetAnchoredPosition({0, UiLayout::Number(PANEL, "serviceCaptionY", 14)});
    }
    const float icon = UiLayout::Number(PANEL, "serviceIcon", 96);
    GameObject* art = UiFactory::Rect("Icon", &button->gameObject().transform(), {0.5f, 1}, {icon, icon},
                                      {0, UiLayout::Number(PANEL, "serviceIconY", -64)});
    // The icon is a child of the button and lies over it, so it must let taps through.
    UiFactory::Picture(art, picture)->raycastTarget = false;

    GameObject* plate = UiFactory::Rect("Price", &service->transform(), {0.5f, 0},
                                        UiLayout::Vec(PANEL, "priceSize", {180, 52}),
                                        UiLayout::Vec(PANEL, "pricePosition", {0, 26}));
    UiFactory::Picture(plate, "ui_panel")->raycastTarget = false;
    const float coin = UiLayout::Number(PANEL, "coinSize", 40);
    // Half the coin's width is added to a margin of 12, giving 32 with the default 40, so the
    // margin stays the same when coinSize changes.
    GameObject* coinObject = UiFactory::Rect("Coin", &plate->transform(), {0, 0.5f}, {coin, coin}, {12 + coin / 2, 0});
    UiFactory::Picture(coinObject, "stat_money")->raycastTarget = false;
    GameObject* value = UiFactory::Rect("Value", &plate->transform(), {1, 0.5f},
                                        UiLayout::Vec(PANEL, "priceValueSize", {116, 52}),
                                        UiLayout::Vec(PANEL, "priceValuePosition", {-66, 0}));
    // Starts empty; UpdataStatus writes the price through the pointer returned here, which
    // BuildTownScene stores in the director.
    engine::Text* text = UiFactory::Label("Text", &value->transform(), "", Font(PANEL, "priceFont", 30),
                                          UiLayout::Colour(PANEL, "priceInk", {250, 246, 232, 255}),
                                          engine::TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    return text;
}

ButtonDungeonController* BuildDungeonButton(Transform* map, TownDirector* director, const DungeonParams& params,
                                            int index) {
    // Three to a row, so all nine dungeons of the chain fit the map without scrolling.
    const int columns = static_cast<int>(UiLayout::Number(PANEL, "dungeonColumns", 3));
    const Vector2 size = UiLayout::Vec(PANEL, "dungeonButtonSize", {204, 136});
    const Vector2 first = UiLayout::Vec(PANEL, "dungeonFirst", {-212, -130});
    const Vector2 step = UiLayout::Vec(PANEL, "dungeonStep", {212, -144});
    // With the default layout, index 4 falls in column 1 and row 1, so x = -212 + 212 = 0 and y =
    // -130 - 144 = -274. The column count divides the index and must not be 0.
    const Vector2 at{first.x + step.x * static_cast<float>(index % columns),
                     first.y + step.y * static_cast<float>(index / columns)};
    const std::string name = "Dungeon" + ToString(params.Code);
    // Created without a click action because the controller it has to call is added to this same
    // object afterwards; AddListener then connects the two.
    engine::Button* button = UiFactory::IconButton(name, map, "ui_button_blue", {0.5f, 1}, size, at, nullptr);
    auto* controller = button->gameObject().AddComponent<ButtonDungeonController>();
    controller->TownDirector = director;
    controller->DungeonCode = params.Code;
    button->AddListener([controller] { controller->ButtonDungeon(); });
    Transform* t = &button->gameObject().transform();

    const Vector2 icon = UiLayout::Vec(PANEL, "dungeonIconSize", {112, 70});
    GameObject* art = UiFactory::Rect("Icon", t, {0.5f, 1}, icon, UiLayout::Vec(PANEL, "dungeonIconPosition", {0, -43}));
    UiFactory::Picture(art, params.GetIcon())->raycastTarget = false;
    const SDL_Color light = UiLayout::Colour(PANEL, "dungeonInk", {250, 246, 232, 255});
    // Name and stars stay empty until TownDirector::Start fills them from the dungeon's
    // parameters.
    controller->DungeonNameText = TextAt(PANEL, t, "Name", "dungeonNameSize", "dungeonNamePosition",
                                         "dungeonNameFont", {0.5f, 0}, light);
    controller->DifficultyText = TextAt(PANEL, t, "Difficulty", "dungeonStarsSize", "dungeonStarsPosition",
                                        "dungeonStarsFont", {0.5f, 0},
                                        UiLayout::Colour(PANEL, "starInk", {255, 214, 90, 255}));
    // Up to nine stars on one row: the last dungeons' difficulty must not break onto the name.
    controller->DifficultyText->SetWrap(false);
    GameObject* clear = UiFactory::Rect("Clear", t, {0, 1}, UiLayout::Vec(PANEL, "clearSize", {96, 30}),
                                        UiLayout::Vec(PANEL, "clearPosition", {52, -19}));
    UiFactory::Picture(clear, "ui_panel")->raycastTarget = false;
    UiFactory::Label("Text", &clear->transform(), UiFactory::UiText("TownCleared"), Font(PANEL, "clearFont", 20),
                     light)
        ->raycastTarget = false;
    // The count is a sibling of the mark and not its child: hiding the mark does not hide it, and
    // it shows nothing at first because its text is empty.
    controller->_clearObject = clear;
    controller->_clearNum = TextAt(PANEL, t, "ClearNum", "clearNumSize", "clearNumPosition", "clearNumFont", {1, 1},
                                   light);
    // ShowClearInfo turns the mark on, and Start calls that only for a dungeon with at least one
    // clear.
    clear->SetActive(false);
    return controller;
}

// One dialog serves the dungeons in turn: picture, name, stars and info are left blank here, and
// ButtonDungeonSelect fills them before it opens the dialog. The Tower goes to its own dialog
// instead when that exists.
void BuildDungeonDialog(TownDirector* director) {
    const char* P = DUNGEON_PANEL;
    auto shell = UiFactory::DialogShell("DungeonDialog", director->DialogParent,
                                        UiLayout::Vec(P, "size", {600, 720}), P);
    Transform* window = &shell.window->transform();
    director->DungeonDialog = shell.dialog;
    GameObject* slot = UiFactory::Rect("PictureSlot", window, {0.5f, 1}, UiLayout::Vec(P, "pictureSize", {288, 180}),
                                       UiLayout::Vec(P, "picturePosition", {0, -150}));
    UiFactory::Picture(slot, "ui_slot")->raycastTarget = false;
    GameObject* picture = UiFactory::Stretch("Picture", &slot->transform(), UiLayout::Number(P, "pictureInset", 14));
    director->SelectDungeonImage = picture->AddComponent<engine::Image>();
    director->SelectDungeonImage->raycastTarget = false;
    director->SelectDungeonText = TextAt(P, window, "Name", "nameSize", "namePosition", "nameFont", {0.5f, 1}, Ink(P));
    director->SelectDungeonDifficulty = TextAt(P, window, "Difficulty", "starsSize", "starsPosition", "starsFont",
                                               {0.5f, 1}, UiLayout::Colour(P, "starInk", {214, 140, 20, 255}));
    director->SelectDungeonInfo = TextAt(P, window, "Info", "infoSize", "infoPosition", "infoFont", {0.5f, 1}, Ink(P));
    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {250, 84});
    // TownBot taps this button by the path "TownDialogs/Safe/DungeonDialog/Window/GoButton", so
    // the names along it must stay in step.
    UiFactory::TextButton("GoButton", window, "TownGo", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "goPosition", {-140, 80}), [director] { director->GoDungeon(); });
    UiFactory::TextButton("CancelButton", window, "Back", "ui_button_blue", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "cancelPosition", {140, 80}), [director] { director->ButtonDungeonCancel(); });
}

// The last climb asks twice as loudly: the Tower's picture, a warning and a shimmering banner that
// appears a moment after the dialog, so the step feels like the last one it is.
void BuildTowerDialog(TownDirector* director) {
    const char* P = TOWER_PANEL;
    auto shell = UiFactory::DialogShell("TowerDialog", director->DialogParent,
                                        UiLayout::Vec(P, "size", {600, 760}), P);
    Transform* window = &shell.window->transform();
    director->TowerDialog = shell.dialog;
    // This dialog shows one fixed dungeon, so its picture and name are looked up once, here.
    // Without a database or a Tower entry both stay empty, and the dialog is still built.
    const DatabaseOperator* data = GameManager::Data() ? GameManager::Data() : DatabaseOperator::Current();
    const DungeonParams* tower = data ? data->DungeonData.GetDungeonParams(DungeonCode::Tower) : nullptr;
    GameObject* slot = UiFactory::Rect("PictureSlot", window, {0.5f, 1}, UiLayout::Vec(P, "pictureSize", {288, 180}),
                                       UiLayout::Vec(P, "picturePosition", {0, -200}));
    UiFactory::Picture(slot, "ui_slot")->raycastTarget = false;
    GameObject* picture = UiFactory::Stretch("Picture", &slot->transform(), UiLayout::Number(P, "pictureInset", 14));
    UiFactory::Picture(picture, tower ? tower->GetIcon() : std::string())->raycastTarget = false;
    TextAt(P, window, "Name", "nameSize", "namePosition", "nameFont", {0.5f, 1}, Ink(P))
        ->SetText(tower ? tower->GetName() : std::string());
    TextAt(P, window, "Info", "infoSize", "infoPosition", "infoFont", {0.5f, 1}, Ink(P))
        ->SetText(UiFactory::UiText("TowerWarning"));

    GameObject* effect = UiFactory::Rect("TowerEffect", window, {0.5f, 1}, UiLayout::Vec(P, "effectSize", {560, 70}),
                                         UiLayout::Vec(P, "effectPosition", {0, -60}));
    engine::Text* banner = UiFactory::Label("Text", &effect->transform(), UiFactory::UiText("TowerBanner"),
                                            Font(P, "effectFont", 40), Ink(P));
    banner->raycastTarget = false;
    // Sits on the effect object and not on the text, so one SetActive on TowerEffect switches the
    // banner and its colours together.
    auto* rainbow = effect->AddComponent<TextRainbow>();
    rainbow->TargetText = banner;
    rainbow->speed = UiLayout::Number(P, "effectSpeed", 0.5f);
    // Hidden until ShowTowerEffect reveals it half a second after the dialog is opened.
    effect->SetActive(false);
    director->TowerEffect = effect;

    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {250, 84});
    UiFactory::TextButton("GoButton", window, "TownGo", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "goPosition", {-140, 80}), [director] { director->GoDungeon(); });
    // Has a cancel handler of its own because the banner must be hidden along with the dialog.
    UiFactory::TextButton("CancelButton", window, "Back", "ui_button_blue", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "cancelPosition", {140, 80}), [director] { director->ButtonTowerCancel(); });
}

void BuildReviewDialog(TownDirector* director) {
    const char* P = REVIEW_PANEL;
    auto shell = UiFactory::DialogShell("ReviewDialog", director->DialogParent,
                                        UiLayout::Vec(P, "size", {600, 520}), P);
    Transform* window = &shell.window->transform();
    // The controller sits on the dialog's root and answers the two buttons, while the director
    // needs the same dialog to open it from StartEvent; hence the pointer is stored in both.
    auto* review = shell.root->AddComponent<CanvasReviewController>();
    review->ReviewDialog = shell.dialog;
    director->ReviewDialog = shell.dialog;
    engine::Text* text = TextAt(P, window, "Info", "infoSize", "infoPosition", "infoFont", {0.5f, 1}, Ink(P));
    const DatabaseOperator* data = GameManager::Data() ? GameManager::Data() : DatabaseOperator::Current();
    // Without a database the request still has its buttons but shows no text.
    if (data) text->SetText(data->LocalizeData.GetSystemLocalize("ReviewRequest", "").value_or(""));
    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {250, 84});
    UiFactory::TextButton("ReviewButton", window, "ReviewYes", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "reviewPosition", {-140, 80}), [review] { review->ButtonReview(); });
    UiFactory::TextButton("CancelButton", window, "ReviewNo", "ui_button_blue", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "cancelPosition", {140, 80}), [review] { review->ButtonCancel(); });
}

}  // namespace

void BuildTownScene(engine::World& world) {
    auto* skills = world.CreateObject("SkillDirector")->AddComponent<SkillDirector>();
    auto* director = world.CreateObject("TownDirector")->AddComponent<TownDirector>();
    director->SkillDirector = skills;
    // Start hands this object to the hero record as its SpriteObject.
    director->HeroObject = world.CreateObject("Hero");

    // The orders -10, 0 and 20 stack backdrop, town and dialogs, so an open dialog lies over the
    // services and the map.
    Transform* back = SceneCanvas("TownBackdrop", -10);
    UiFactory::Picture(UiFactory::Stretch("Backdrop", back), "town_bg")->raycastTarget = false;

    Transform* root = SceneCanvas("TownCanvas", 0);
    // Must precede the three dialog builders called at the end, which attach their dialogs to
    // DialogParent.
    director->DialogParent = SceneCanvas("TownDialogs", 20);
    director->HeroStatus = CreateHeroStatusPanel(root);

    GameObject* banner = UiFactory::Rect("Banner", root, {0.5f, 1}, UiLayout::Vec(PANEL, "bannerSize", {320, 70}),
                                         UiLayout::Vec(PANEL, "bannerPosition", {0, -272}));
    UiFactory::Picture(banner, "ui_panel")->raycastTarget = false;
    UiFactory::Label("Text", &banner->transform(), UiFactory::UiText("TownTitle"), Font(PANEL, "bannerFont", 36),
                     UiLayout::Colour(PANEL, "bannerInk", {255, 226, 140, 255}))
        ->raycastTarget = false;

    // Two rows: the three services that work on the hero and the deck, then the shop and the song.
    const float gap = UiLayout::Number(PANEL, "serviceGap", 228);
    const float row1 = UiLayout::Number(PANEL, "serviceY", -402);
    const float row2 = UiLayout::Number(PANEL, "serviceY2", -614);
    // With the default gap of 228 the first row stands at x = -228, 0 and 228, and the second,
    // moved by half a gap, at -114 and 114. TownBot reaches the buttons through the names Inn,
    // Training, Removal, Shop and Cheer, so its paths must follow a change here.
    director->InnConstText =
        BuildService(root, "Inn", "TownInn", "card_inn", {-gap, row1}, [director] { director->ButtonInn(); });
    director->TrainingCostText = BuildService(root, "Training", "TownTraining", "town_training", {0, row1},
                                              [director] { director->ButtonTraining(); });
    director->RemoveCostText = BuildService(root, "Removal", "TownRemoval", "town_removal", {gap, row1},
                                            [director] { director->ButtonDelete(); });
    director->ShopCostText = BuildService(root, "Shop", "TownShop", "equipment_sack", {-gap / 2, row2},
                                          [director] { director->ButtonTrade(); });
    director->CheerCostText = BuildService(root, "Cheer", "TownCheer", "card_cheer", {gap / 2, row2},
                                           [director] { director->ButtonCheer(); });

    GameObject* map = UiFactory::Rect("Map", root, {0.5f, 0}, UiLayout::Vec(PANEL, "mapSize", {660, 560}),
                                      UiLayout::Vec(PANEL, "mapPosition", {0, 40}));
    // Kept by the director because Start tints the map by the selected difficulty.
    director->mapImage = UiFactory::Picture(map, "ui_panel");
    director->mapImage->raycastTarget = false;
    TextAt(PANEL, &map->transform(), "Caption", "mapCaptionSize", "mapCaptionPosition", "mapCaptionFont", {0.5f, 1},
           UiLayout::Colour(PANEL, "bannerInk", {255, 226, 140, 255}))
        ->SetText(UiFactory::UiText("TownMap"));

    const DatabaseOperator* data = GameManager::Data() ? GameManager::Data() : DatabaseOperator::Current();
    // Without a database the map gets no buttons, but the dialogs are built all the same.
    if (data) {
        int index = 0;
        // Each dungeon in the list gets a button, discovered or not; Start then hides the ones not
        // found yet. A button's place depends on its index in the list, so a new discovery does
        // not move the others.
        for (const DungeonParams& params : data->DungeonData.DungeonList)
            director->ButtonDungeon.push_back(BuildDungeonButton(&map->transform(), director, params, index++));
    }
    BuildDungeonDialog(director);
    BuildTowerDialog(director);
    BuildReviewDialog(director);
}

// Only hands over the builder, which creates the objects when the world calls it with the scene's
// world.
void RegisterTownScene(engine::World& world) {
    world.RegisterScene(ToString(SceneName::Town), [](engine::World& w) { BuildTownScene(w); });
}

}  // namespace game
