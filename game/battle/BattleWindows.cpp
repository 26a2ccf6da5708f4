#include "game/battle/BattleWindows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ButtonCardController.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {
constexpr const char* PANEL = "battle_card";
constexpr SDL_Color INK{250, 246, 232, 255};
constexpr SDL_Color DARK{40, 30, 24, 255};

GameObject* Mark(const std::string& name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 position,
                 const std::string& sprite) {
    GameObject* o = UiFactory::Rect(name, parent, anchor, size, position);
    UiFactory::Picture(o, sprite)->raycastTarget = false;
    return o;
}

// A small dark plate behind a number, so it reads on every card colour.
engine::Text* Number(GameObject* parent, int size) {
    engine::Text* text = UiFactory::Label("Text", &parent->transform(), "", size, INK);
    return text;
}

// A dim layer over the screen and a framed window in its middle; a tap on the layer closes both.
GameObject* Window(const std::string& name, Transform* parent, Vector2 size, GameObject** window) {
    GameObject* root = parent ? UiFactory::Stretch(name, parent) : UiFactory::Stretch(name, nullptr);
    UiFactory::Picture(root, "ui_solid", {0, 0, 0, 150});
    auto* closer = root->AddComponent<engine::PointerListener>();
    closer->onClick = [root] { GameObject::Destroy(root); };
    *window = UiFactory::Rect("Window", &root->transform(), {0.5f, 0.5f}, size);
    UiFactory::Picture(*window, "ui_dialog");
    return root;
}
}  // namespace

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
    view->ArrowPointObject = Mark("AP", &card->transform(), {1, 1}, {28, 28}, {-19, -52}, "pt_ap");
    view->MaterialPointObject = Mark("MP", &card->transform(), {0, 1}, {32, 32}, {18, -50}, "pt_mp");
    view->MateriallPointText = Number(view->MaterialPointObject, 18);

    GameObject* power = UiFactory::Rect("Power", &card->transform(), {0.5f, 0}, {56, 26}, {0, 56});
    UiFactory::Picture(power, "ui_solid", {30, 22, 18, 170})->raycastTarget = false;
    view->PowerText = UiFactory::Label("Text", &power->transform(), "", 20, {255, 228, 120, 255});

    GameObject* levels = UiFactory::Rect("Level", &card->transform(), {0.5f, 1}, {80, 12}, {0, -8});
    auto* row = levels->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 3;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    view->LevelTransform = &levels->transform();
    view->LevelMarkPrefab = [](Transform* into) {
        GameObject* mark = UiFactory::Rect("LevelMark", into, {0.5f, 0.5f}, {10, 10});
        UiFactory::Picture(mark, "ui_solid", {255, 214, 64, 255})->raycastTarget = false;
    };

    GameObject* name = UiFactory::Rect("Name", &card->transform(), {0.5f, 0}, {size.x - 8, 34}, {0, 22});
    view->NameText = UiFactory::Label("Text", &name->transform(), "", 15, DARK);
    view->NameText->wrap = true;

    const char* attributes[] = {"attr_fire", "attr_ice", "attr_energy", "attr_wind"};
    GameObject** slots[] = {&view->FireAttribute, &view->IceAttribute, &view->EnergyAttribute,
                            &view->WindAttribute};
    for (int i = 0; i < 4; ++i)
        *slots[i] =
            Mark(attributes[i], &card->transform(), {1, 0}, {20, 20}, {-14, 56.0f + 22 * i}, attributes[i]);

    GameObject* order = UiFactory::Rect("Order", &card->transform(), {0, 0}, {30, 16}, {18, 48});
    view->_orderText = UiFactory::Label("Text", &order->transform(), "", 11, DARK);

    auto* press = card->AddComponent<engine::PointerListener>();
    press->onDown = [view] { view->ButtonDown(); };
    press->onUp = [view] { view->ButtonUp(); };
    return view;
}

ButtonCardController* CreateCardView(Transform* parent) {
    const DatabaseOperator* data = GameManager::Data();
    if (data)
        if (PrefabFactory factory = PrefabData::GetTemplate(data->PrefabData.ButtonCardPrefab))
            if (GameObject* object = factory(parent))
                if (auto* view = object->GetComponent<ButtonCardController>()) return view;
    return BuildCardView(parent);
}

GameObject* CreateCardInfo(Transform* parent, const SkillRecordPtr& card, UnitRecord* user) {
    GameObject* window = nullptr;
    GameObject* root = Window("CardInfo", parent, UiLayout::Vec("battle", "infoSize", {600, 470}), &window);
    ButtonCardController* view = BuildCardView(&window->transform());
    view->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {112, 156}, {86, -108});
    view->SetSkill(0, user, card, nullptr, nullptr, nullptr);
    view->ShowSkill();
    GameObject* title = UiFactory::Rect("Name", &window->transform(), {0, 1}, {400, 50}, {370, -60});
    UiFactory::Label("Text", &title->transform(), card ? card->GetName() : "", 30, DARK,
                     engine::TextAnchor::MiddleLeft);
    GameObject* text = UiFactory::Rect("Info", &window->transform(), {0.5f, 0}, {540, 210}, {0, 130});
    UiFactory::Label("Text", &text->transform(), card ? card->GetInfo(user) : "", 22, DARK,
                     engine::TextAnchor::UpperLeft);
    return root;
}

GameObject* CreateDeckList(Transform* parent, const std::vector<SkillRecordPtr>& cards, UnitRecord* user) {
    GameObject* window = nullptr;
    GameObject* root = Window("DeckList", parent, UiLayout::Vec("battle", "deckSize", {660, 860}), &window);
    GameObject* title = UiFactory::Rect("Title", &window->transform(), {0.5f, 1}, {600, 60}, {0, -50});
    UiFactory::Label("Text", &title->transform(),
                     UiFactory::UiText("Deck") + "  " + std::to_string(cards.size()), 30, DARK);
    GameObject* grid = UiFactory::Rect("Cards", &window->transform(), {0.5f, 0.5f}, {600, 700}, {0, -30});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {112, 156};
    layout->cellSpacing = {10, 10};
    layout->columns = 5;
    // Room for four rows; a longer pile shows its first twenty cards, the rest are counted in the title.
    for (size_t i = 0; i < cards.size() && i < 20; ++i) {
        ButtonCardController* view = BuildCardView(&grid->transform());
        view->IsAutoHide = false;
        view->SetSkill(static_cast<int>(i), user, cards[i], nullptr, nullptr, nullptr);
        view->ShowSkill();
    }
    return root;
}

}  // namespace game
