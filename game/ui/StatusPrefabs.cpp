/*
 * Builds the status displays of the hero and of monsters in code, as trees of panels, bars, icons
 * and labels. Small helpers make the repeated pieces; the two panel builders lay them out and
 * store the changing parts in the fields of a CanvasUnitStatusController, which fills them later.
 * Taps and holds go back to the controllers through raw pointers captured in callbacks. Many
 * sizes, colours and positions are read from UiLayout, with a fallback beside each key.
 * RegisterStatusPrefabs ties the builders to template names, so it has to run before those
 * templates are asked for.
 */
#include "game/ui/StatusPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/IconConditionController.h"
#include "game/ui/IconController.h"
#include "game/ui/IconNextSkillController.h"
#include "game/ui/UIShake.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

// The section handed to each UiLayout lookup below.
constexpr const char* P = "status";
// The difficulties a run can be played at, as the title offers them.
constexpr int DIFFICULTY_COUNT = 4;

// The setting is a float and the cast drops its fraction, so 28.9 gives 28. The canvas sorting
// order is read through this too, as it also needs a whole number.
int Font(std::string_view key, float fallback) {
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}

// Holding the icon explains what its number means (the entry `id` of the information texts).
void ExplainOnHold(GameObject* icon, const std::string& id) {
    auto* help = icon->AddComponent<ButtonInfoController>();
    help->ButtonID = id;
    auto* listener = icon->AddComponent<engine::PointerListener>();
    // The callbacks hold the controller as a raw pointer without owning it. Controller and
    // listener sit on the same object, so do not remove the controller alone.
    listener->onDown = [help] { help->ButtonDown(); };
    listener->onUp = [help] { help->ButtonUp(); };
}

// A small icon with a number to its right, anchored at the top left of `parent`.
GameObject* IconValue(const std::string& name, engine::Transform* parent, const std::string& sprite,
                      Vector2 position, engine::Text** text) {
    Vector2 iconSize = UiLayout::Vec(P, "iconSize", {44, 44});
    GameObject* group =
        UiFactory::Rect(name, parent, {0, 1}, UiLayout::Vec(P, "valueSize", {150, 48}), position);
    // With the pivot in the middle of the left edge, `position` names where the icon begins, not
    // the centre of the group.
    group->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    GameObject* icon = UiFactory::Rect("Icon", &group->transform(), {0, 0.5f}, iconSize, {iconSize.x / 2, 0});
    UiFactory::Picture(icon, sprite);
    // The object's name is also part of the help key: "Money" looks up "StatusMoney". Renaming the
    // object changes which entry is explained.
    ExplainOnHold(icon, "Status" + name);
    // The box is placed by its centre. With a 44 wide icon that is 44 + 56 = 100, so the box
    // covers 50 to 150: a gap of 6 after the icon, ending where the default 150 wide group ends.
    GameObject* box =
        UiFactory::Rect("Value", &group->transform(), {0, 0.5f}, {100, 48}, {iconSize.x + 56, 0});
    *text = UiFactory::Label("Text", &box->transform(), "", Font("valueFontSize", 28),
                             UiLayout::Colour(P, "valueInk", {255, 255, 255, 255}),
                             engine::TextAnchor::MiddleLeft);
    return group;
}

// A bar: a dark track with a fill that shrinks from the right.
engine::Image* Bar(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                   SDL_Color fill) {
    GameObject* track = UiFactory::Rect(name, parent, {0, 1}, size, position);
    // The left pivot makes `position` the left end of the track, so a bar at x 184 that is 330
    // wide ends at 514.
    track->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    UiFactory::Picture(track, "ui_slider_track", {60, 50, 40, 255});
    // The inset leaves a rim of the track visible: with 3 on each side, a 330 by 34 track holds a
    // 324 by 28 fill.
    GameObject* f = UiFactory::Stretch("Fill", &track->transform(), UiLayout::Number(P, "barInset", 3));
    auto* image = UiFactory::Picture(f, "ui_solid", fill);
    // A filled image draws just a share of its picture, so the level changes without resizing the
    // rectangle. The caller receives this fill, not the track, because the fill is the part that
    // has to be updated.
    image->type = engine::Image::Type::Filled;
    image->raycastTarget = false;
    return image;
}

// Makes an empty strip and returns its transform. Icons parented to it later are placed by the
// layout group, starting at the left end that the pivot fixes at `position`.
engine::Transform* ConditionRow(engine::Transform* parent, Vector2 size, Vector2 position) {
    GameObject* row = UiFactory::Rect("Conditions", parent, {0, 1}, size, position);
    row->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->SetSpacing(UiLayout::Number(P, "conditionSpacing", 4));
    h->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    return &row->transform();
}

// Under a parent the panel stretches to fill it and relies on the canvas above. Without one it
// becomes a root object, which needs its own Canvas to be drawn and a sorting order to place it
// among other canvases.
GameObject* Root(const std::string& name, engine::Transform* parent) {
    if (parent) return UiFactory::Stretch(name, parent);
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = Font("sortingOrder", 10);
    return root;
}

}  // namespace

// The background goes on the object itself and the picture on an inset child, so the background
// shows as a frame around it. Both images and the number are handed to the controller, which
// supplies their content; the label starts empty.
GameObject* CreateConditionIcon(engine::Transform* parent) {
    Vector2 size = UiLayout::Vec(P, "conditionSize", {56, 56});
    GameObject* o = UiFactory::Rect("ConditionIcon", parent, {0.5f, 0.5f}, size);
    auto* c = o->AddComponent<IconConditionController>();
    c->BackImage = UiFactory::Picture(o, "condback_neutral");
    GameObject* icon = UiFactory::Stretch("Icon", &o->transform(), UiLayout::Number(P, "conditionInset", 6));
    c->IconImage = icon->AddComponent<engine::Image>();
    c->IconImage->raycastTarget = false;
    // Anchored at the bottom right corner and centred 14 to its left, the 40 wide box reaches 6
    // past the icon's right edge, so the number sits over the corner instead of covering the
    // picture.
    GameObject* power = UiFactory::Rect("Power", &o->transform(), {1, 0}, {40, 26}, {-14, 10});
    c->InfoText = UiFactory::Label("Text", &power->transform(), "", Font("conditionFontSize", 20),
                                   UiLayout::Colour(P, "conditionInk", {255, 255, 255, 255}),
                                   engine::TextAnchor::LowerRight);
    auto* listener = o->AddComponent<engine::PointerListener>();
    // The information is shown just while the icon is held: press opens it and release closes it.
    listener->onDown = [c] { c->ShowInfo(); };
    listener->onUp = [c] { c->HideInfo(); };
    return o;
}

namespace {
// A sunken slot whose `IconController` shows a picture and whose long press explains it.
GameObject* IconSlot(const std::string& name, engine::Transform* parent, Vector2 size) {
    GameObject* slot = UiFactory::Rect(name, parent, {0.5f, 0.5f}, size);
    UiFactory::Picture(slot, "ui_slot", {120, 90, 60, 255});
    auto* icon = slot->AddComponent<IconController>();
    icon->IconImage = UiFactory::Stretch("Icon", &slot->transform(), 6)->AddComponent<engine::Image>();
    icon->IconImage->raycastTarget = false;
    // No ButtonID is given here, unlike in ExplainOnHold. The slot is built empty, so what there
    // is to explain depends on what is put into it later.
    auto* help = slot->AddComponent<ButtonInfoController>();
    auto* listener = slot->AddComponent<engine::PointerListener>();
    listener->onDown = [help] { help->ButtonDown(); };
    listener->onUp = [help] { help->ButtonUp(); };
    return slot;
}
}  // namespace

GameObject* CreateIconSlot(engine::Transform* parent) {
    return IconSlot("IconSlot", parent, UiLayout::Vec(P, "iconSlotSize", {56, 56}));
}

// Built exactly like the icon slot but sized by its own key, so the equipment row can be resized
// without changing the other slots.
GameObject* CreateEquipmentIcon(engine::Transform* parent) {
    return IconSlot("EquipmentIcon", parent, UiLayout::Vec(P, "equipmentSize", {56, 56}));
}

// Has the same layers as a condition icon, but is anchored to the parent's bottom right corner,
// because it sits on a unit's panel instead of in a row. A caller with a smaller panel has to
// resize and move it afterwards, as CreateMonsterStatusPanel does.
GameObject* CreateNextSkillIcon(engine::Transform* parent) {
    GameObject* next =
        UiFactory::Rect("NextSkill", parent, {1, 0}, UiLayout::Vec(P, "nextSkillSize", {52, 52}), {-34, 30});
    auto* n = next->AddComponent<IconNextSkillController>();
    n->BackImage = UiFactory::Picture(next, "ui_slot", {90, 70, 50, 255});
    n->IconImage = UiFactory::Stretch("Icon", &next->transform(), 5)->AddComponent<engine::Image>();
    n->IconImage->raycastTarget = false;
    GameObject* power = UiFactory::Rect("Power", &next->transform(), {1, 0}, {40, 24}, {-12, 8});
    // Shares the font size and ink keys of the condition icons, so changing those settings alters
    // both.
    n->InfoText = UiFactory::Label("Text", &power->transform(), "", Font("conditionFontSize", 20),
                                   UiLayout::Colour(P, "conditionInk", {255, 255, 255, 255}),
                                   engine::TextAnchor::LowerRight);
    auto* listener = next->AddComponent<engine::PointerListener>();
    listener->onDown = [n] { n->ShowInfo(); };
    listener->onUp = [n] { n->HideInfo(); };
    return next;
}

// The controller sits on the root, while the bar, the two windows, the equipment row and the
// buttons are children of that root. Positions inside the bar are measured from its top left
// corner, so y values are negative going down.
CanvasUnitStatusController* CreateHeroStatusPanel(engine::Transform* parent) {
    GameObject* root = Root("HeroStatus", parent);
    GameObject* bar = UiFactory::Rect("Bar", &root->transform(), {0.5f, 1},
                                      UiLayout::Vec(P, "heroSize", {720, 236}), {0, -118});
    engine::Image* barImage = UiFactory::Picture(bar, "ui_panel", {50, 46, 52, 255});
    auto* t = &bar->transform();
    auto* c = root->AddComponent<CanvasUnitStatusController>();
    // The bar shakes and flashes red when the hero is hit; the canvas does not turn, so only the
    // offset (in pixels here) and the flash show.
    auto* shake = root->AddComponent<UIShake>();
    // The bar alone is given to the shake. The windows, equipment and buttons hang on the root
    // instead, so a hit does not move them.
    shake->uiObject = bar;
    shake->uiImage = barImage;
    shake->shakeStrength = UiLayout::Number(P, "shakeStrength", 24);
    shake->shakeDuration = UiLayout::Number(P, "shakeSeconds", 0.5f);
    shake->flashDuration = UiLayout::Number(P, "flashSeconds", 0.5f);

    GameObject* face =
        UiFactory::Rect("Face", t, {0, 1}, UiLayout::Vec(P, "faceSize", {104, 104}), {68, -66});
    UiFactory::Picture(face, "ui_slot", {90, 70, 50, 255});
    GameObject* faceIcon = UiFactory::Stretch("Icon", &face->transform(), 10);
    c->FaceImage = faceIcon->AddComponent<engine::Image>();
    GameObject* level = UiFactory::Rect("Level", t, {0, 1}, {104, 32}, {68, -136});
    c->LevelText = UiFactory::Label("Text", &level->transform(), "", Font("levelFontSize", 26),
                                    UiLayout::Colour(P, "levelInk", {255, 226, 140, 255}));

    GameObject* lifeIcon = UiFactory::Rect("LifeIcon", t, {0, 1}, {44, 44}, {156, -40});
    UiFactory::Picture(lifeIcon, "stat_life");
    // Life has a bar beside its icon, so it is put together here instead of by IconValue, and the
    // help key is written out in the same "Status" pattern.
    ExplainOnHold(lifeIcon, "StatusLife");
    c->HPBar = Bar("LifeBar", t, UiLayout::Vec(P, "lifeBarSize", {330, 34}), {184, -40},
                   UiLayout::Colour(P, "lifeFill", {214, 58, 58, 255}));
    // Centred at 600 and 150 wide, the box starts at 525, just past the life bar's end at 184 +
    // 330 = 514. A longer bar needs this moved too.
    GameObject* life = UiFactory::Rect("Life", t, {0, 1}, {150, 40}, {600, -40});
    c->HPText = UiFactory::Label("Text", &life->transform(), "", Font("lifeFontSize", 30),
                                 UiLayout::Colour(P, "valueInk", {255, 255, 255, 255}),
                                 engine::TextAnchor::MiddleLeft);
    c->ExpBar = Bar("ExpBar", t, UiLayout::Vec(P, "expBarSize", {330, 14}), {184, -74},
                    UiLayout::Colour(P, "expFill", {120, 200, 255, 255}));
    GameObject* exp = UiFactory::Rect("Exp", t, {0, 1}, {150, 28}, {600, -74});
    c->ExpText =
        UiFactory::Label("Text", &exp->transform(), "", Font("expFontSize", 20),
                         UiLayout::Colour(P, "expInk", {190, 220, 255, 255}), engine::TextAnchor::MiddleLeft);

    float row2 = UiLayout::Number(P, "row2", -118);
    GameObject* money = IconValue("Money", t, "stat_money", {140, row2}, &c->MoneyText);
    // Food, guard, arrow and material hand over the whole group, icon included, as well as the
    // text. Progress and skill points hand over the text alone.
    c->FoodObject = IconValue("Food", t, "stat_food", {280, row2}, &c->FoodText);
    // A change shows at the right end of its value, short of the next icon, and drifts a little up
    // (a gain) or down (a loss): the bar is full, and anywhere else it would cross another value.
    const Vector2 changeSize = UiLayout::Vec(P, "changeSize", {60, 26});
    // Measured from the left edge of the value's group: centred at 108 and 60 wide, the change
    // covers 78 to 138, and the next icon starts at 140.
    const Vector2 changeAt = UiLayout::Vec(P, "changePosition", {108, 0});
    // Parented to the value's own group, so the change stays beside its number if the row is
    // moved.
    c->MoneyEffect = &UiFactory::Rect("MoneyEffect", &money->transform(), {0, 0.5f}, changeSize, changeAt)->transform();
    c->FoodEffect =
        &UiFactory::Rect("FoodEffect", &c->FoodObject->transform(), {0, 0.5f}, changeSize, changeAt)->transform();
    IconValue("Progress", t, "dungeon_battle", {420, row2}, &c->ProgressText);
    c->GuardObject = IconValue("Guard", t, "cat_guard", {560, row2}, &c->GuardText);

    float row3 = UiLayout::Number(P, "row3", -176);
    IconValue("SkillPoint", t, "pt_sp", {140, row3}, &c->SkillPointText);
    c->ArrowObject = IconValue("ArrowPoint", t, "pt_ap", {260, row3}, &c->ArrowPointText);
    c->MaterialObject = IconValue("MaterialPoint", t, "pt_mp", {380, row3}, &c->MaterialPointText);
    // Starts at 480 and is 240 wide, so it ends at 720, the right edge of the default bar.
    c->ConditionLayout = ConditionRow(t, {240, 60}, {480, row3});

    // The bag: a window under the bar with one slot per item; a tap uses the item, holding explains it.
    UiFactory::IconButton("BagButton", &root->transform(), "equipment_bag", {1, 1},
                          UiLayout::Vec(P, "deckButtonSize", {64, 64}), {-286, -266},
                          [c] { c->ButtonBag(); });
    // Centred 460 below the top and 300 tall, the window starts at 310, clear of the buttons above
    // it, which end at 266 + 32 = 298.
    c->BagWindowObject = UiFactory::Rect("Bag", &root->transform(), {0.5f, 1},
                                         UiLayout::Vec(P, "bagSize", {680, 300}), {0, -460});
    UiFactory::Picture(c->BagWindowObject, "ui_dialog", {232, 214, 178, 255});
    auto* bag = &c->BagWindowObject->transform();
    SDL_Color ink = UiLayout::Colour(P, "bagInk", {58, 36, 22, 255});
    GameObject* caption = UiFactory::Rect("Caption", bag, {0, 1}, {300, 50}, {170, -40});
    UiFactory::Label("Text", &caption->transform(), UiFactory::UiText("Bag"), Font("bagFontSize", 30), ink,
                     engine::TextAnchor::MiddleLeft);
    GameObject* count = UiFactory::Rect("Count", bag, {1, 1}, {160, 50}, {-100, -40});
    c->ItemNumText = UiFactory::Label("Text", &count->transform(), "", Font("bagFontSize", 30), ink,
                                      engine::TextAnchor::MiddleRight);
    GameObject* slots = UiFactory::Rect("Items", bag, {0.5f, 0.5f}, {640, 120}, {0, 0});
    auto* row = slots->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(UiLayout::Number(P, "itemSpacing", 8));
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The default six slots take 6 * 96 + 5 * 8 = 616 of the 640 wide row. More slots or larger
    // ones need a wider row.
    const int slotCount = static_cast<int>(UiLayout::Number(P, "itemSlots", 6));
    for (int no = 0; no < slotCount; ++no) {
        GameObject* slot = UiFactory::Rect("Item" + std::to_string(no), &slots->transform(), {0.5f, 0.5f},
                                           UiLayout::Vec(P, "itemSize", {96, 96}));
        UiFactory::Picture(slot, "ui_slot", {120, 90, 60, 255});
        auto* icon = slot->AddComponent<IconController>();
        icon->IconImage = UiFactory::Stretch("Icon", &slot->transform(), 10)->AddComponent<engine::Image>();
        icon->IconImage->raycastTarget = false;
        auto* help = slot->AddComponent<ButtonInfoController>();
        auto* listener = slot->AddComponent<engine::PointerListener>();
        listener->onDown = [help] { help->ButtonDown(); };
        listener->onUp = [help] { help->ButtonUp(); };
        // The slot number is captured by value, since the loop variable changes and is gone by the
        // time of the tap.
        listener->onClick = [c, no] { c->ButtonUse(no); };
        // Pushed in loop order, so ItemIcons[no] is the slot whose tap calls ButtonUse(no). Keep
        // the two in step.
        c->ItemIcons.push_back(icon);
    }
    UiFactory::TextButton("CloseButton", bag, "Close", "ui_button_blue", {0.5f, 0}, {220, 64}, {0, 50},
                          [c] { c->ButtonCloseBag(); });
    // Hidden after it is filled. The window is built once, and the pointers kept in the controller
    // stay usable while it is inactive.
    c->BagWindowObject->SetActive(false);

    // The spec window opens from the face: the job and one row per base spec.
    auto* faceButton = face->AddComponent<engine::Button>();
    // This finds the slot picture on the face itself; the portrait is on the child "Icon".
    faceButton->targetGraphic = face->GetComponent<engine::Image>();
    faceButton->AddListener([c] { c->ButtonSpecWindow(true); });
    // The window is 680 tall and centred 660 below the top, so it starts at 320, under the row of
    // buttons.
    c->SpecObject = UiFactory::Rect("Spec", &root->transform(), {0.5f, 1},
                                    UiLayout::Vec(P, "specSize", {680, 680}), {0, -660});
    UiFactory::Picture(c->SpecObject, "ui_dialog", {232, 214, 178, 255});
    auto* spec = &c->SpecObject->transform();
    GameObject* job = UiFactory::Rect("Job", spec, {0.5f, 1}, {600, 50}, {0, -45});
    c->jobText = UiFactory::Label("Text", &job->transform(), "", Font("specTitleFontSize", 32), ink);
    GameObject* jobInfo = UiFactory::Rect("Info", spec, {0.5f, 1}, {600, 130}, {0, -140});
    c->infoText = UiFactory::Label("Text", &jobInfo->transform(), "", Font("specInfoFontSize", 21), ink,
                                   engine::TextAnchor::UpperLeft);
    // The game data may be null here. The rows are still built then, with a plain picture and an
    // empty name.
    const auto* data = GameManager::Data();
    // The index picks the sprite, the name and the place in SpecTexts, so the three must keep the
    // same order of specs.
    for (int i = 0; i < 9; ++i) {
        // Two columns filled row by row: even indices go left, odd ones right, and the
        // whole-number i / 2 gives the row. Index 5 lands at x 370, y -262 - 2 * 60 = -382; the
        // last, index 8, stands alone on the left at y -502.
        const float x = i % 2 == 0 ? 60 : 370, y = -262 - (i / 2) * 60.0f;
        // x is the column's left edge and the rectangle is placed by its centre, hence half the
        // 280 width is added. The right column then covers 370 to 650 of the 680 wide window.
        GameObject* row = UiFactory::Rect("Spec" + std::to_string(i), spec, {0, 1}, {280, 56}, {x + 140, y});
        GameObject* icon = UiFactory::Rect("Icon", &row->transform(), {0, 0.5f}, {44, 44}, {22, 0});
        UiFactory::Picture(icon, data ? data->SpriteData.GetSpecSprite(i) : std::string("ui_solid"));
        GameObject* name = UiFactory::Rect("Name", &row->transform(), {0, 0.5f}, {160, 50}, {134, 0});
        UiFactory::Label("Text", &name->transform(), data ? data->LocalizeData.GetSpecName(i) : std::string(),
                         Font("specFontSize", 24), ink, engine::TextAnchor::MiddleLeft);
        GameObject* value = UiFactory::Rect("Value", &row->transform(), {1, 0.5f}, {60, 50}, {-30, 0});
        c->SpecTexts.push_back(UiFactory::Label("Text", &value->transform(), "", Font("specFontSize", 24),
                                                ink, engine::TextAnchor::MiddleRight));
    }
    UiFactory::TextButton("CloseButton", spec, "Close", "ui_button_blue", {0.5f, 0}, {220, 64}, {0, 50},
                          [c] { c->ButtonSpecWindow(false); });
    // One badge per difficulty in the same place; the panel shows the run's.
    for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
        // One name serves three lookups: the object, the tint key ("Difficulty2Tint") and the
        // caption text ("Difficulty2").
        const std::string name = "Difficulty" + std::to_string(i);
        // Centred at 115 and 170 wide, a badge ends at 200, short of the Close button, which
        // begins at 340 - 110 = 230.
        GameObject* badge = UiFactory::Rect(name, spec, {0, 0}, UiLayout::Vec(P, "difficultySize", {170, 52}),
                                            UiLayout::Vec(P, "difficultyPosition", {115, 50}));
        UiFactory::Picture(badge, "ui_button", UiLayout::Colour(P, name + "Tint", {200, 200, 200, 255}))
            ->raycastTarget = false;
        UiFactory::Label("Text", &badge->transform(), UiFactory::UiText(name), Font("difficultyFontSize", 24),
                         UiLayout::Colour(P, "difficultyInk", {58, 36, 22, 255}));
        // Each badge starts hidden because they lie on top of one another. They are stored by
        // difficulty, so the index in difficultyIcons is the difficulty itself.
        badge->SetActive(false);
        c->difficultyIcons.push_back(badge);
    }
    c->SpecObject->SetActive(false);

    // Equipment along the bottom edge of the bar.
    GameObject* equipment = UiFactory::Rect("Equipment", &root->transform(), {0, 1}, {360, 60}, {200, -266});
    auto* equipmentRow = equipment->AddComponent<engine::HorizontalLayoutGroup>();
    equipmentRow->SetSpacing(4);
    equipmentRow->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The row starts empty; the controller gets its transform as the parent for the equipment
    // icons.
    c->equipmentTransform = &equipment->transform();

    // The three buttons are placed from the right edge: Config covers 161 to 11 from it, the deck
    // 238 to 174 and the bag 318 to 254. Widening one means shifting those to its left.
    UiFactory::IconButton("DeckButton", &root->transform(), "stat_deck", {1, 1},
                          UiLayout::Vec(P, "deckButtonSize", {64, 64}), {-206, -266},
                          [c] { c->ButtonSkill(); });
    UiFactory::TextButton("ConfigButton", &root->transform(), "Config", "ui_button_blue", {1, 1},
                          UiLayout::Vec(P, "configSize", {150, 56}), {-86, -266}, [c] { c->ButtonConfig(); });
    return c;
}

// Uses the same controller as the hero's panel but assigns a smaller set of its fields: level,
// life, guard, conditions and the next skill. The money, food, experience, bag and spec fields are
// not set, so code shared by both panels must allow for that.
CanvasUnitStatusController* CreateMonsterStatusPanel(engine::Transform* parent) {
    GameObject* root =
        UiFactory::Rect("MonsterStatus", parent, {0.5f, 0.5f}, UiLayout::Vec(P, "monsterSize", {172, 66}));
    UiFactory::Picture(root, "ui_panel", UiLayout::Colour(P, "monsterTint", {50, 46, 52, 230}));
    auto* c = root->AddComponent<CanvasUnitStatusController>();
    auto* t = &root->transform();
    const int font = Font("monsterFontSize", 18);
    const SDL_Color ink = UiLayout::Colour(P, "valueInk", {255, 255, 255, 255});

    // Top row: level, then the life bar with its numbers on it.
    GameObject* level = UiFactory::Rect("Level", t, {0, 1}, {48, 24}, {30, -16});
    c->LevelText = UiFactory::Label("Text", &level->transform(), "", font,
                                    UiLayout::Colour(P, "levelInk", {255, 226, 140, 255}));
    // Tower monsters reach three-digit levels; "Lv111" may spill a little rather than break in two.
    c->LevelText->SetWrap(false);
    c->HPBar = Bar("LifeBar", t, UiLayout::Vec(P, "monsterLifeSize", {110, 20}), {56, -16},
                   UiLayout::Colour(P, "lifeFill", {214, 58, 58, 255}));
    // Laid exactly over the life bar: the bar starts at 56 and is 110 wide, and this box is
    // centred at 56 + 55 = 111. A new bar size needs this changed as well.
    GameObject* life = UiFactory::Rect("Life", t, {0, 1}, {110, 20}, {111, -16});
    c->HPText = UiFactory::Label("Text", &life->transform(), "", font, ink);

    // Bottom row: guard, conditions (drawn small), and the next skill at the right.
    c->GuardObject = UiFactory::Rect("Guard", t, {0, 1}, {52, 28}, {30, -47});
    GameObject* guardIcon = UiFactory::Rect("Icon", &c->GuardObject->transform(), {0, 0.5f}, {26, 26}, {13, 0});
    UiFactory::Picture(guardIcon, "cat_guard")->raycastTarget = false;
    GameObject* guard = UiFactory::Rect("Value", &c->GuardObject->transform(), {0, 0.5f}, {26, 26}, {40, 0});
    c->GuardText = UiFactory::Label("Text", &guard->transform(), "", font, ink, engine::TextAnchor::MiddleLeft);
    // Drawn at half size; what does not fit beside the next skill is cut off rather than run under it.
    const float scale = UiLayout::Number(P, "monsterConditionScale", 0.5f);
    // Centred at 90 and 64 wide, the clip ends at 122. The next skill is centred 32 from the right
    // edge of the 172 wide panel, at 140, and is 36 wide, so it begins at 122 too.
    GameObject* clip = UiFactory::Rect("ConditionClip", t, {0, 1}, {64, 30}, {90, -47});
    clip->AddComponent<engine::RectMask>();
    // The row is made larger by the factor the scaling takes away: at 0.5 it is 64 / 0.5 = 128
    // wide and is drawn 64 wide, filling the clip. The scale must stay above zero because it
    // divides here. The offset of -15 centres the row in the 30 tall clip.
    c->ConditionLayout = ConditionRow(&clip->transform(), {64 / scale, 56}, {0, -15});
    c->ConditionLayout->localScale = {scale, scale, 1};

    // The shared builder gives a size and place meant for a larger panel, so both are replaced
    // below for this one. The picture is stretched to its parent and follows the new size, while
    // the box of the number keeps its own.
    c->NextSkill = CreateNextSkillIcon(t)->GetComponent<IconNextSkillController>();
    auto* next = c->NextSkill->gameObject().GetComponent<engine::RectTransform>();
    next->SetSizeDelta(UiLayout::Vec(P, "monsterNextSkillSize", {36, 36}));
    next->SetAnchoredPosition({-32, 20});
    return c;
}

// Links template names to the builders above, so that other code can create these pieces by name.
void RegisterStatusPrefabs(const PrefabData& prefabs) {
    auto add = [](const std::string& name, PrefabFactory factory) {
        // An empty name means the catalogue gives no template for this piece, so nothing is
        // registered for it.
        if (!name.empty()) PrefabData::RegisterTemplate(name, std::move(factory));
    };
    add(prefabs.ConditionPrefab, CreateConditionIcon);
    add(prefabs.IconPrefab, CreateIconSlot);
    add(prefabs.IconEquipmentPrefab, CreateEquipmentIcon);
    add(prefabs.NextSkillPrefab, CreateNextSkillIcon);
    // The two panels have fixed names, so they are registered without the check. Their builders
    // return the controller while a factory must return the object, hence the wrapping lambdas;
    // the controller sits on the root, so its object is the whole panel.
    PrefabData::RegisterTemplate(
        HERO_STATUS_PREFAB, [](engine::Transform* p) { return &CreateHeroStatusPanel(p)->gameObject(); });
    PrefabData::RegisterTemplate(MONSTER_STATUS_PREFAB, [](engine::Transform* p) {
        return &CreateMonsterStatusPanel(p)->gameObject();
    });
}

}  // namespace game
