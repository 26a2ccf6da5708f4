/*
 * Builds the card view and decides where each new card comes from. CreateCardView and
 * CreateListCardView look up a template by the name in the game data and fall back to
 * BuildCardView, which assembles the card piece by piece and stores each piece in the controller.
 * RegisterCardPrefabs puts that same builder behind template names that are still free, so both
 * routes can end in the same view. Sizes and colours passed through UiLayout are defaults for the
 * "card" panel.
 */
#include "game/ui/CardPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {
constexpr const char* PANEL = "card";
constexpr SDL_Color INK{250, 246, 232, 255};
constexpr SDL_Color DARK{40, 30, 24, 255};

// A small picture pinned to a point of the card. It is no touch target, which leaves presses to
// the card itself.
GameObject* Mark(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                 const std::string& sprite) {
    GameObject* o = UiFactory::Rect(name, parent, anchor, size, position);
    UiFactory::Picture(o, sprite)->raycastTarget = false;
    return o;
}

engine::Text* Number(GameObject* parent, int size) {
    return UiFactory::Label("Text", &parent->transform(), "", size, INK);
}

// The catalogue's template when one answers to the name, else the view built here.
ButtonCardController* FromTemplate(const std::string& name, Transform* parent) {
    // Each step may fail: an empty name, no factory, no object, or an object without a card
    // controller. All of them end in the view built in code.
    if (PrefabFactory factory = name.empty() ? PrefabFactory() : PrefabData::GetTemplate(name))
        if (GameObject* object = factory(parent))
            if (auto* view = object->GetComponent<ButtonCardController>()) return view;
    return BuildCardView(parent);
}
}  // namespace

// Anchors are fractions of the card with y pointing up, so {0, 1} is the top left corner and the
// offsets from there go right and down. Texts start empty; whoever fills the card must set them
// through the controller's fields.
ButtonCardController* BuildCardView(Transform* parent) {
    const Vector2 size = UiLayout::Vec(PANEL, "size", {112, 156});
    GameObject* card = UiFactory::Rect("Card", parent, {0.5f, 0.5f}, size);
    auto* view = card->AddComponent<ButtonCardController>();
    view->RectTransform = card->GetComponent<engine::RectTransform>();
    view->CanvasGroup = card->AddComponent<engine::CanvasGroup>();

    GameObject* back = UiFactory::Stretch("Back", &card->transform());
    view->BackImage = UiFactory::Picture(back, "ui_card_frame");
    GameObject* icon =
        UiFactory::Rect("Icon", &card->transform(), {0.5f, 0.62f}, UiLayout::Vec(PANEL, "icon", {72, 72}));
    view->Icon = UiFactory::Picture(icon, "ui_solid");
    view->Icon->raycastTarget = false;
    view->TypeImage = UiFactory::Picture(
        UiFactory::Rect("Type", &card->transform(), {0, 1}, {26, 26}, {18, -18}), "ui_solid");
    view->TypeImage->raycastTarget = false;

    view->SkillPointObject = Mark("SP", &card->transform(), {1, 1}, {34, 34}, {-19, -19}, "pt_sp");
    view->SkillPointText = Number(view->SkillPointObject, 20);
    // Shares the top right corner with the skill point mark but sits 33 lower, just over the 31
    // their half heights add up to (17 and 14), so both can show at once.
    view->ArrowPointObject = Mark("AP", &card->transform(), {1, 1}, {28, 28}, {-19, -52}, "pt_ap");
    view->MaterialPointObject = Mark("MP", &card->transform(), {0, 1}, {32, 32}, {18, -50}, "pt_mp");
    view->MateriallPointText = Number(view->MaterialPointObject, 18);

    GameObject* power = UiFactory::Rect("Power", &card->transform(), {0.5f, 0}, {56, 26}, {0, 56});
    UiFactory::Picture(power, "ui_solid", {30, 22, 18, 170})->raycastTarget = false;
    view->PowerText = UiFactory::Label("Text", &power->transform(), "", 20, {255, 228, 120, 255});

    GameObject* levels = UiFactory::Rect("Level", &card->transform(), {0.5f, 1}, {80, 12}, {0, -8});
    auto* row = levels->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(3);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    view->LevelTransform = &levels->transform();
    // Adds one level mark per call to the row it is given, and the row's layout spaces them. It
    // captures nothing, so it can be called long after this function has returned.
    view->LevelMarkPrefab = [](Transform* into) {
        GameObject* mark = UiFactory::Rect("LevelMark", into, {0.5f, 0.5f}, {10, 10});
        UiFactory::Picture(mark, "ui_solid", {255, 214, 64, 255})->raycastTarget = false;
    };

    // The width follows the card size from the layout, less 8: a card 112 wide gets a name box of
    // 104.
    GameObject* name = UiFactory::Rect("Name", &card->transform(), {0.5f, 0}, {size.x - 8, 34}, {0, 25});
    view->NameText = UiFactory::Label("Text", &name->transform(), "",
                                      static_cast<int>(UiLayout::Number(PANEL, "nameFontSize", 14)), DARK);
    view->NameText->SetWrap(true);
    // Long names take two lines; set tight so both stay inside the frame.
    view->NameText->SetLineSpacing(UiLayout::Number(PANEL, "nameLineSpacing", 0.75f));

    const char* attributes[] = {"attr_fire", "attr_ice", "attr_energy", "attr_wind"};
    // Addresses of the controller's own fields, in the same order as the sprite names above; the
    // loop pairs them by position, so both lists must change together.
    GameObject** slots[] = {&view->FireAttribute, &view->IceAttribute, &view->EnergyAttribute,
                            &view->WindAttribute};
    // The marks stack upwards from 56 in steps of 22, giving 56, 78, 100 and 122, which leaves 2
    // between marks 20 high. Each attribute keeps its place whichever others are shown.
    for (int i = 0; i < 4; ++i)
        *slots[i] =
            Mark(attributes[i], &card->transform(), {1, 0}, {20, 20}, {-14, 56.0f + 22 * i}, attributes[i]);

    GameObject* order = UiFactory::Rect("Order", &card->transform(), {0, 0}, {30, 16}, {18, 48});
    view->_orderText = UiFactory::Label("Text", &order->transform(), "", 11, DARK);

    // Marked for taking along into the next run: a warm wash that leaves every mark readable.
    view->CheckObject = UiFactory::Stretch("Check", &card->transform());
    UiFactory::Picture(view->CheckObject, "ui_solid", UiLayout::Colour(PANEL, "checkTint", {255, 214, 90, 96}));
    view->CheckObject->SetActive(false);

    auto* press = card->AddComponent<engine::PointerListener>();
    // The listener sits on the same object as the view, so the plain pointer held by both
    // callbacks belongs to the same card.
    press->onDown = [view] { view->ButtonDown(); };
    press->onUp = [view] { view->ButtonUp(); };
    return view;
}

// Without game data the name is empty, which leads straight to the built view.
ButtonCardController* CreateCardView(Transform* parent) {
    const DatabaseOperator* data = GameManager::Data();
    return FromTemplate(data ? data->PrefabData.ButtonCardPrefab : std::string(), parent);
}

ButtonCardController* CreateListCardView(Transform* parent) {
    const DatabaseOperator* data = GameManager::Data();
    ButtonCardController* view =
        FromTemplate(data ? data->PrefabData.ButtonCardForInfoPrefab : std::string(), parent);
    // Set after creation so that it holds for a template's view as well as a built one.
    view->IsAutoHide = false;
    return view;
}

void RegisterCardPrefabs(const PrefabData& prefabs) {
    // Templates hand back a game object, so the builder's controller is turned into its owner
    // here.
    auto card = [](Transform* parent) { return &BuildCardView(parent)->gameObject(); };
    // A name that already has a template keeps it. If both settings hold the same name, the second
    // pass finds it registered and skips it.
    for (const std::string& name : {prefabs.ButtonCardPrefab, prefabs.ButtonCardForInfoPrefab})
        if (!name.empty() && !PrefabData::IsRegistered(name)) PrefabData::RegisterTemplate(name, card);
}

}  // namespace game
