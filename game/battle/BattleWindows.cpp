/*
 * Builds two pop-up windows for the battle, one card in detail and a list of cards. Both start
 * from Window, which makes the dim layer and hands back the frame through its last parameter; the
 * contents are then hung under that frame. The dim layer is what the caller receives, and
 * destroying it removes the whole window.
 */
#include "game/battle/BattleWindows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonCardController.h"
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
constexpr SDL_Color DARK{40, 30, 24, 255};

// A dim layer over the screen and a framed window in its middle; a tap on the layer closes both.
GameObject* Window(const std::string& name, Transform* parent, Vector2 size, GameObject** window) {
    GameObject* root = parent ? UiFactory::Stretch(name, parent) : UiFactory::Stretch(name, nullptr);
    UiFactory::Picture(root, "ui_solid", {0, 0, 0, 150});
    auto* closer = root->AddComponent<engine::PointerListener>();
    // The root pointer is captured by value, since this runs long after Window has returned. The
    // frame is a child of the root, so it goes with it.
    closer->onClick = [root] { GameObject::Destroy(root); };
    *window = UiFactory::Rect("Window", &root->transform(), {0.5f, 0.5f}, size);
    UiFactory::Picture(*window, "ui_dialog");
    return root;
}
}  // namespace

GameObject* CreateCardInfo(Transform* parent, const SkillRecordPtr& card, UnitRecord* user) {
    GameObject* window = nullptr;
    // The sizes and offsets below are fixed numbers: another infoSize moves the contents with the
    // edge they are anchored to but does not scale them.
    GameObject* root = Window("CardInfo", parent, UiLayout::Vec("battle", "infoSize", {600, 470}), &window);
    ButtonCardController* view = BuildCardView(&window->transform());
    view->gameObject().GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {112, 156}, {86, -108});
    view->SetSkill(0, user, card, nullptr, nullptr, nullptr);
    view->ShowSkill();
    GameObject* title = UiFactory::Rect("Name", &window->transform(), {0, 1}, {400, 50}, {370, -60});
    // Without a card the name and the info text are empty, and the window still opens.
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
    layout->SetCellSize({112, 156});
    layout->SetCellSpacing({10, 10});
    // Five cells of 112 with four gaps of 10 fill the grid's 600 width exactly. Four rows need 4 *
    // 156 + 3 * 10 = 654 of its 700 height; a fifth would need 820. Changing the cell size, the
    // columns or the grid means changing the limit of twenty below as well.
    layout->SetColumns(5);
    // Room for four rows; a longer pile shows its first twenty cards, the rest are counted in the title.
    for (size_t i = 0; i < cards.size() && i < 20; ++i) {
        ButtonCardController* view = BuildCardView(&grid->transform());
        view->IsAutoHide = false;
        // The card's place in the list is passed as its number, where the single card above passes
        // 0.
        view->SetSkill(static_cast<int>(i), user, cards[i], nullptr, nullptr, nullptr);
        view->ShowSkill();
    }
    return root;
}

}  // namespace game
