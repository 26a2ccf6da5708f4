/*
 * Builds the quest, NPC and food panels in code and supplies the bots that play them. Each builder
 * makes a dialog shell, adds the controller to its root, fills the controller's fields with the
 * widgets it creates, wires the buttons to controller methods and opens the dialog before
 * returning the root. The bots find an open panel by its root name and reach many buttons by child
 * path, so object names here are shared between builders and bots. RegisterEventPanelPrefabs ties
 * both halves to the catalogue.
 */
#include "game/ui/EventPanelPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/PrefabData.h"
#include "game/data/QuestParams.h"
#include "game/records/TeamRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasFoodController.h"
#include "game/ui/CanvasNpcController.h"
#include "game/ui/CanvasQuestController.h"
#include "game/ui/PanelBots.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Vector2;

namespace {

SDL_Color Ink(std::string_view panel) {
    return UiLayout::Colour(panel, "ink", {58, 36, 22, 255});
}

// Layout numbers are floats; the cast drops the fraction, so 30.9 becomes 30.
int FontSize(std::string_view panel, std::string_view key, float fallback) {
    return static_cast<int>(UiLayout::Number(panel, key, fallback));
}

SDL_Color ButtonInk() {
    return UiLayout::Colour("common", "buttonText", {255, 248, 232, 255});
}

// A framed picture slot; the picture inside is what the controller changes.
engine::Image* PictureSlot(std::string_view P, engine::Transform* window, const std::string& name) {
    // Anchored to the middle of the window's top edge, so a negative y moves down: the fallback
    // -150 lies 150 units below the top. The frame and the picture are separate objects, which
    // lets a controller swap the sprite without touching the frame.
    GameObject* slot = UiFactory::Rect(name, window, {0.5f, 1}, UiLayout::Vec(P, "pictureSize", {176, 176}),
                                       UiLayout::Vec(P, "picturePosition", {0, -150}));
    UiFactory::Picture(slot, "ui_slot", {120, 90, 60, 255})->raycastTarget = false;
    GameObject* picture = UiFactory::Stretch("Picture", &slot->transform(), UiLayout::Number(P, "pictureInset", 16));
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

// The size, position and font arguments are layout keys, not values; the three fallbacks are used
// for keys the panel's layout leaves out. The text starts empty and is a child of the named box,
// so the returned label's own object is "Text".
engine::Text* TextBox(std::string_view P, engine::Transform* window, const std::string& name, const char* size,
                      const char* position, const char* font, Vector2 sizeFallback, Vector2 positionFallback,
                      float fontFallback, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject* box = UiFactory::Rect(name, window, {0.5f, 1}, UiLayout::Vec(P, size, sizeFallback),
                                      UiLayout::Vec(P, position, positionFallback));
    return UiFactory::Label("Text", &box->transform(), "", FontSize(P, font, fontFallback), Ink(P), alignment);
}

// Works like TextBox, but takes the anchor from the caller and uses the button text colour from
// the "common" layout in place of the panel's own ink.
engine::Text* ButtonLabel(std::string_view P, engine::Transform* button, const std::string& name,
                          Vector2 anchor, const char* size, const char* position, const char* font,
                          Vector2 sizeFallback, Vector2 positionFallback, float fontFallback,
                          engine::TextAnchor alignment) {
    GameObject* box = UiFactory::Rect(name, button, anchor, UiLayout::Vec(P, size, sizeFallback),
                                      UiLayout::Vec(P, position, positionFallback));
    return UiFactory::Label("Text", &box->transform(), "", FontSize(P, font, fontFallback), ButtonInk(), alignment);
}

// The open controller of a panel root, or null.
template <class T>
T* OpenPanel(const char* name) {
    // A root that is missing, inactive or whose dialog is not open gives null, which keeps the
    // bots off panels that can't take a tap yet or any more. A root without an AnimatedDialog
    // counts as open as soon as it is active.
    GameObject* root = GameObject::Find(name);
    if (!root || !root->activeInHierarchy()) return nullptr;
    auto* dialog = root->GetComponent<AnimatedDialog>();
    if (dialog && !dialog->IsOpen()) return nullptr;
    return root->GetComponent<T>();
}

GameObject* Child(engine::Component* c, const std::string& path) {
    auto* t = c->gameObject().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// A message over the panel (an advertisement that failed) is answered first.
bool CloseMessage() {
    // The result tells whether a tap was made: no active message, or a message without its close
    // button, gives false and leaves the turn to the caller's next step.
    GameObject* message = GameObject::Find("MessageDialog");
    if (!message || !message->activeInHierarchy()) return false;
    auto* button = message->transform().Find("Window/CloseButton");
    return button && PanelBots::Tap(&button->gameObject());
}

// Plays the panel in its two stages: while the choices are active and undecided it picks one,
// afterwards it presses the close button. False means that nothing was tapped this time, for
// instance while neither stage's buttons are active.
bool QuestBot() {
    auto* quest = OpenPanel<CanvasQuestController>(QUEST_PANEL);
    if (!quest) return false;
    auto* team = GameManager::TeamRecord();
    if (!quest->IsDecided() && quest->ButtonsObject && quest->ButtonsObject->activeInHierarchy() &&
        quest->Quest() && team) {
        // Either affordable choice, as a player would pick; a closed close button means one is.
        int no = engine::Random::Range(0, 2);
        if (team->GetIsLackMoney(quest->Quest()->GetCost(no))) no = 1 - no;
        if (!team->GetIsLackMoney(quest->Quest()->GetCost(no)))
            return PanelBots::Tap(quest->ButtonObjects[no]);
    }
    if (quest->CloseObject && quest->CloseObject->activeInHierarchy())
        return PanelBots::Tap(Child(quest, "Window/Close/CloseButton"));
    return false;
}

// Makes one tap per call. Without a team record the service counts as not affordable, so the bot
// leaves.
bool NpcBot() {
    auto* npc = OpenPanel<CanvasNpcController>(NPC_PANEL);
    if (!npc) return false;
    // An open list covers the accept and leave buttons' turn: the bot only closes it and picks
    // nothing from it. When the list has no close button the result is false, and the buttons
    // behind it are still not pressed.
    if (GameObject* list = npc->OpenList()) {
        auto* close = list->transform().Find("Window/CloseButton");
        return close && PanelBots::Tap(&close->gameObject());
    }
    auto* team = GameManager::TeamRecord();
    const bool affordable = team && !team->GetIsLackMoney(team->GetCost(npc->Code()));
    // Mostly take the service while it can be paid, so the rising price is played through too.
    const bool take = affordable && engine::Random::Range(0, 3) > 0;
    return PanelBots::Tap(Child(npc, take ? "Window/AcceptButton" : "Window/LeaveButton"));
}

// The order of the checks matters: a message comes before the panel, a running advertisement
// blocks further taps, and the eat button is tried before the choices because its area is active
// only once the choices are over.
bool FoodBot() {
    auto* food = OpenPanel<CanvasFoodController>(FOOD_PANEL);
    if (!food) return false;
    if (CloseMessage()) return true;
    // The advertisement is on screen: nothing to tap, but nothing below may move either.
    if (food->IsWaitingForAd()) return true;
    if (food->CloseObject && food->CloseObject->activeInHierarchy())
        return PanelBots::Tap(Child(food, "Window/Close/EatButton"));
    // With the upper end excluded the draw is 0 to 3, so the advertisement is chosen three times
    // in four and skipping once.
    const bool watch = engine::Random::Range(0, 4) > 0;
    return PanelBots::Tap(Child(food, watch ? "Window/Choices/AdButton" : "Window/Choices/SkipButton"));
}

}  // namespace

// Opens on the choice stage, with the close area built but inactive. The texts for the choices and
// the outcome stay empty here, since the quest is given to the controller later.
GameObject* CreateQuestPanel(engine::Transform* parent) {
    const char* P = "quest";
    auto shell = UiFactory::DialogShell(QUEST_PANEL, parent, UiLayout::Vec(P, "size", {640, 1040}), P);
    auto* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasQuestController>();
    c->_animatedDialog = shell.dialog;
    c->QuestImage = PictureSlot(P, window, "PictureSlot");
    c->InfoText = TextBox(P, window, "Info", "infoSize", "infoPosition", "infoFontSize", {560, 230}, {0, -380}, 30);

    c->ButtonsObject = UiFactory::Rect("Choices", window, {0.5f, 0}, UiLayout::Vec(P, "choicesSize", {580, 320}),
                                       UiLayout::Vec(P, "choicesPosition", {0, 360}));
    const Vector2 choiceSize = UiLayout::Vec(P, "choiceSize", {560, 140});
    const float choiceStep = UiLayout::Number(P, "choiceStep", 156);
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "ChoiceA" : "ChoiceB";
        // Positions are measured from the top of the choices area. With the fallback height 140
        // and step 156 the buttons sit at y -70 and -226, leaving a gap of 16. The lambda copies
        // i, so each button passes its own index to Button.
        auto* button = UiFactory::IconButton(name, &c->ButtonsObject->transform(), "ui_button", {0.5f, 1},
                                             choiceSize, {0, -choiceSize.y / 2 - i * choiceStep},
                                             [c, i] { c->Button(i); });
        auto* t = &button->gameObject().transform();
        c->ButtonObjects[i] = &button->gameObject();
        c->ButtonTexts[i] = ButtonLabel(P, t, "Caption", {0.5f, 1}, "captionSize", "captionPosition",
                                        "captionFontSize", {520, 70}, {0, -44}, 30, engine::TextAnchor::MiddleCenter);
        // Gold and rate share one size key and one font key, so changing costSize or costFontSize
        // in the layout alters both halves of the row together.
        c->GoldTexts[i] = ButtonLabel(P, t, "Gold", {0.5f, 0}, "costSize", "goldPosition", "costFontSize",
                                      {240, 44}, {-120, 36}, 26, engine::TextAnchor::MiddleCenter);
        c->RateTexts[i] = ButtonLabel(P, t, "Rate", {0.5f, 0}, "costSize", "ratePosition", "costFontSize",
                                      {240, 44}, {120, 36}, 26, engine::TextAnchor::MiddleCenter);
    }

    c->CloseObject = UiFactory::Rect("Close", window, {0.5f, 0}, UiLayout::Vec(P, "closeSize", {580, 120}),
                                     UiLayout::Vec(P, "closePosition", {0, 90}));
    auto* close = UiFactory::IconButton("CloseButton", &c->CloseObject->transform(), "ui_button_blue",
                                        {0.5f, 0.5f}, UiLayout::Vec(P, "buttonSize", {320, 84}), {0, 0},
                                        [c] { c->ButtonClose(); });
    // An outcome that keeps the caption (a monster encounter) leaves this one on the button.
    c->CloseText = UiFactory::Label("Text", &close->gameObject().transform(), UiFactory::UiText("Close"),
                                    FontSize(P, "buttonFontSize", 30), ButtonInk());
    // QuestBot reads the active state of ButtonsObject and CloseObject to tell the stage, so the
    // close area must start hidden.
    c->CloseObject->SetActive(false);
    c->EffectObject = UiFactory::Stretch("Effect", window);
    shell.dialog->Open();
    return shell.root;
}

// NpcBot looks for "Window/AcceptButton" and "Window/LeaveButton", so renaming either button here
// means changing the bot as well. Accept leads to ButtonA and leave to ButtonB.
GameObject* CreateNpcPanel(engine::Transform* parent) {
    const char* P = "npc";
    auto shell = UiFactory::DialogShell(NPC_PANEL, parent, UiLayout::Vec(P, "size", {600, 880}), P);
    auto* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasNpcController>();
    c->_animatedDialog = shell.dialog;
    c->CaptionText = TextBox(P, window, "Caption", "captionSize", "captionPosition", "captionFontSize", {520, 70},
                             {0, -64}, 38);
    c->NpcImage = PictureSlot(P, window, "PictureSlot");
    c->InfoText = TextBox(P, window, "Info", "infoSize", "infoPosition", "infoFontSize", {520, 170}, {0, -400}, 30);

    GameObject* cost = UiFactory::Rect("Cost", window, {0.5f, 1}, UiLayout::Vec(P, "costSize", {300, 64}),
                                       UiLayout::Vec(P, "costPosition", {0, -530}));
    // Coin and price both hang from the left middle of the cost row. Measured from their centres,
    // the fallbacks put the coin at 12 to 68 and the price at 70 to 290, inside the row's width of
    // 300.
    GameObject* coin = UiFactory::Rect("Icon", &cost->transform(), {0, 0.5f}, UiLayout::Vec(P, "coinSize", {56, 56}),
                                       UiLayout::Vec(P, "coinPosition", {40, 0}));
    UiFactory::Picture(coin, "stat_money")->raycastTarget = false;
    GameObject* price = UiFactory::Rect("Price", &cost->transform(), {0, 0.5f}, UiLayout::Vec(P, "priceSize", {220, 64}),
                                        UiLayout::Vec(P, "pricePosition", {180, 0}));
    c->CostText = UiFactory::Label("Text", &price->transform(), "", FontSize(P, "costFontSize", 34), Ink(P),
                                   engine::TextAnchor::MiddleLeft);

    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {250, 84});
    UiFactory::TextButton("AcceptButton", window, "NpcAccept", "ui_button", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "acceptPosition", {-140, 90}), [c] { c->ButtonA(); });
    UiFactory::TextButton("LeaveButton", window, "NpcLeave", "ui_button_blue", {0.5f, 0}, buttonSize,
                          UiLayout::Vec(P, "leavePosition", {140, 90}), [c] { c->ButtonB(); });
    shell.dialog->Open();
    return shell.root;
}

// Lays out two button areas in the same place: the choice to watch or skip, and the eat button,
// which starts hidden. Skipping calls ButtonClose while eating calls ButtonEaten, so the
// controller can tell the two endings apart.
GameObject* CreateFoodPanel(engine::Transform* parent) {
    const char* P = "food";
    auto shell = UiFactory::DialogShell(FOOD_PANEL, parent, UiLayout::Vec(P, "size", {600, 860}), P);
    auto* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasFoodController>();
    c->_animatedDialog = shell.dialog;
    c->BagImage = PictureSlot(P, window, "BagSlot");
    c->BagImage->sprite = UiFactory::GetSprite("food_bag");
    // The found food takes the bag's place in the same frame.
    c->FoodImage = UiFactory::Stretch("Food", c->BagImage->gameObject().transform().parent(),
                                      UiLayout::Number(P, "pictureInset", 16))
                       ->AddComponent<engine::Image>();
    c->FoodImage->raycastTarget = false;
    c->FoodImage->gameObject().SetActive(false);
    c->InfoText = TextBox(P, window, "Info", "infoSize", "infoPosition", "infoFontSize", {520, 220}, {0, -380}, 30);
    c->InfoText->SetText(UiFactory::UiText("FoodEmpty"));
    // _foods and _foodUps are parallel lists: entry i of one belongs to entry i of the other. The
    // amounts come from the layout keys foodUp0 to foodUp3, each falling back to 3, so a food
    // added here gets its own key by its place in the list.
    c->_foods = {"food_bread", "food_meat", "food_berries", "food_soup"};
    for (size_t i = 0; i < c->_foods.size(); ++i)
        c->_foodUps.push_back(static_cast<int>(UiLayout::Number(P, "foodUp" + std::to_string(i), 3)));

    const Vector2 buttonSize = UiLayout::Vec(P, "buttonSize", {440, 84});
    c->ChoiceObject = UiFactory::Rect("Choices", window, {0.5f, 0}, UiLayout::Vec(P, "choicesSize", {500, 200}),
                                      UiLayout::Vec(P, "choicesPosition", {0, 170}));
    UiFactory::TextButton("AdButton", &c->ChoiceObject->transform(), "FoodAd", "ui_button", {0.5f, 1}, buttonSize,
                          UiLayout::Vec(P, "adPosition", {0, -50}), [c] { c->ButtonAd(); });
    UiFactory::TextButton("SkipButton", &c->ChoiceObject->transform(), "FoodSkip", "ui_button_blue", {0.5f, 1},
                          buttonSize, UiLayout::Vec(P, "skipPosition", {0, -150}), [c] { c->ButtonClose(); });
    // Shares the size and position keys with the choices, so the layout can't move one area
    // without the other. Its button's fallback y of -100 lies midway between the two choices at
    // -50 and -150.
    c->CloseObject = UiFactory::Rect("Close", window, {0.5f, 0}, UiLayout::Vec(P, "choicesSize", {500, 200}),
                                     UiLayout::Vec(P, "choicesPosition", {0, 170}));
    UiFactory::TextButton("EatButton", &c->CloseObject->transform(), "FoodEat", "ui_button", {0.5f, 1}, buttonSize,
                          UiLayout::Vec(P, "eatPosition", {0, -100}), [c] { c->ButtonEaten(); });
    c->CloseObject->SetActive(false);
    shell.dialog->Open();
    return shell.root;
}

// FoodBot also calls CloseMessage itself, because the general message entry is registered after
// the panels and a message over the food panel has to be answered first.
void RegisterEventPanelBots() {
    PanelBots::Register(QUEST_PANEL, QuestBot);
    PanelBots::Register(NPC_PANEL, NpcBot);
    PanelBots::Register(FOOD_PANEL, FoodBot);
    // Last: any message still open on its own (a released job's announcement in town) is read and closed.
    PanelBots::Register("MessageDialog", CloseMessage);
}

void RegisterEventPanelPrefabs(const PrefabData& prefabs) {
    // An empty name in the catalogue means no template, so nothing is registered under it.
    auto add = [](const std::string& name, PrefabFactory factory) {
        if (!name.empty()) PrefabData::RegisterTemplate(name, std::move(factory));
    };
    add(prefabs.QuestPrefab, CreateQuestPanel);
    // The NPC and food panels are found through the effect list by their codes' names.
    if (const auto* entry = prefabs.GetEffectEntry(NameOf(PrefabCode::CanvasNPC))) add(entry->_prefab, CreateNpcPanel);
    // A missing effect entry skips only that panel's template; the bots are registered in any
    // case, since they find panels by root name and not through the catalogue.
    if (const auto* entry = prefabs.GetEffectEntry(NameOf(PrefabCode::CanvasFood))) add(entry->_prefab, CreateFoodPanel);
    RegisterEventPanelBots();
}

}  // namespace game
