/*
 * Builds the reward panel in code: one dialog window holding a hidden group for each kind of
 * reward, all wired to a single CanvasRewardController. The helpers at the top make the repeated
 * pieces, and CreateRewardPanel assembles them, stores the parts the controller works with in its
 * fields and then opens the dialog. Taps go from the buttons straight to controller methods, with
 * an index where there are several slots. RewardPanelBot finds the root and several buttons by
 * name or path, so names here are part of the contract with it.
 */
#include "game/ui/RewardPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/PrefabData.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasRewardController.h"
#include "game/ui/CardPrefabs.h"
#include "game/ui/PanelBots.h"
#include "game/ui/RewardPanelBot.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Section of the layout data for this panel; card sizes come from the "card" section and the plain
// window colour from "common", as other panels use them too.
constexpr const char* P = "reward";

Vector2 V(std::string_view key, Vector2 fallback) {
    return UiLayout::Vec(P, key, fallback);
}
// Fractions are cut off, not rounded.
int Font(std::string_view key, float fallback) {
    return static_cast<int>(UiLayout::Number(P, key, fallback));
}
SDL_Color Ink() {
    return UiLayout::Colour(P, "ink", {58, 36, 22, 255});
}

// Every group fills the window's body below the title; only one is shown at a time.
GameObject* Group(const std::string& name, Transform* window) {
    // Anchored to the window's top edge and placed by its centre: with the fallbacks it spans 120
    // to 900 below the top of a 940 high window.
    GameObject* g =
        UiFactory::Rect(name, window, {0.5f, 1}, V("groupSize", {640, 780}), V("groupPosition", {0, -510}));
    // Hidden at birth, so a group never shows before the controller picks it.
    g->SetActive(false);
    return g;
}

// The outer box carries the name, place and size, and the returned label inside it wraps to that
// width. Positions count from the parent's top edge, so y is negative downwards.
engine::Text* Caption(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
                      Vector2 size, int fontSize, SDL_Color colour) {
    GameObject* o = UiFactory::Rect(name, parent, {0.5f, 1}, size, position);
    engine::Text* label = UiFactory::Label("Text", &o->transform(), text, fontSize, colour);
    label->SetWrap(true);
    return label;
}

// Returns the object instead of the Button because callers mostly need it for showing and hiding;
// where the enabled state matters, UiFactory::TextButton is called directly.
GameObject* Button(const std::string& name, Transform* parent, std::string_view key, const char* sprite,
                   Vector2 size, Vector2 position, std::function<void()> onClick) {
    return &UiFactory::TextButton(name, parent, key, sprite, {0.5f, 1}, size, position, std::move(onClick))
                ->gameObject();
}

// One offer or owned-entry slot: a sunken slot with the icon and the name; a tap acts, a long press
// explains it through the information window.
GameObject* Slot(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                 engine::Image** icon, engine::Text** label, ButtonInfoController** info,
                 std::function<void()> onTap) {
    // The three out parameters are written unconditionally, so callers must pass valid addresses.
    // Icon and name start as placeholders for the controller to fill.
    GameObject* slot = UiFactory::Rect(name, parent, {0.5f, 1}, size, position);
    UiFactory::Picture(slot, "ui_slot");
    const Vector2 iconSize = V("slotIcon", {96, 96});
    // Leaves 14 above the icon: a 96 high icon is centred at -62 and covers 14 to 110 below the
    // slot's top. The name box hangs from the bottom edge instead, so the two keep apart in a 200
    // high slot.
    GameObject* pic =
        UiFactory::Rect("Icon", &slot->transform(), {0.5f, 1}, iconSize, {0, -iconSize.y / 2 - 14});
    *icon = UiFactory::Picture(pic, "ui_solid");
    (*icon)->raycastTarget = false;
    GameObject* nameBox =
        UiFactory::Rect("Name", &slot->transform(), {0.5f, 0}, V("slotName", {150, 56}), {0, 34});
    *label = UiFactory::Label("Text", &nameBox->transform(), "", Font("slotFontSize", 20),
                              UiLayout::Colour(P, "slotInk", {250, 240, 220, 255}));
    (*label)->SetWrap(true);
    *info = slot->AddComponent<ButtonInfoController>();
    auto* press = slot->AddComponent<engine::PointerListener>();
    // Copied because info points at a local variable of the caller, which is gone by the time a
    // press arrives; the callbacks need the controller itself.
    ButtonInfoController* holder = *info;
    press->onDown = [holder] { holder->ButtonDown(); };
    press->onUp = [holder] { holder->ButtonUp(); };
    // Reported separately from down and up, so the tap action and the long-press explanation do
    // not have to know of each other.
    press->onClick = std::move(onTap);
    return slot;
}

// Makes two layers: the view clips and scrolls, and the inner object holds the cells in a grid.
// The inner transform goes back through content, since new cells must be added there and not to
// the view.
GameObject* ScrollGrid(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                       Vector2 cell, Transform** content) {
    GameObject* view = UiFactory::Rect(name, parent, {0.5f, 1}, size, position);
    UiFactory::Picture(view, "ui_slot", UiLayout::Colour(P, "listBack", {120, 90, 60, 255}));
    view->AddComponent<engine::RectMask>();
    GameObject* inner = UiFactory::Rect("Content", &view->transform(), {0.5f, 1}, size);
    // With the pivot on the top edge the list grows downwards, and the first row stays at the top
    // as cells are added.
    inner->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto* grid = inner->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    const float gap = UiLayout::Number(P, "listSpacing", 8);
    grid->SetCellSpacing({gap, gap});
    const float pad = UiLayout::Number(P, "listPadding", 12);
    grid->SetPadding({pad, pad, pad, pad});
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // Lets the content become taller than the view, without which there would be nothing to
    // scroll.
    grid->SetFitToContent(true);
    view->AddComponent<engine::ScrollRect>()->content = inner->GetComponent<engine::RectTransform>();
    *content = &inner->transform();
    return view;
}

// A centred row of buttons; a hidden one leaves no gap.
Transform* ButtonRow(Transform* parent, float y) {
    // Here y is the row's centre below the parent's top. The layout group sets the places of its
    // children, so buttons put into the row are given position {0, 0}.
    GameObject* row = UiFactory::Rect("Buttons", parent, {0.5f, 1}, V("rowSize", {620, 80}), {0, y});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(UiLayout::Number(P, "rowSpacing", 20));
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return &row->transform();
}

}  // namespace

// Creates every group up front and leaves all of them hidden; which one appears is up to the
// controller. The callbacks hold c as a raw pointer, which works because the buttons live under
// the root that carries it.
GameObject* CreateRewardPanel(Transform* parent) {
    // This name has to equal REWARD_PREFAB, the name RewardPanelBot searches for.
    auto shell = UiFactory::DialogShell("RewardPanel", parent, V("size", {680, 940}), P);
    Transform* window = &shell.window->transform();
    auto* c = shell.root->AddComponent<CanvasRewardController>();
    c->_animatedDialog = shell.dialog;
    const SDL_Color ink = Ink();
    const SDL_Color gold = UiLayout::Colour(P, "marker", {255, 204, 72, 255});
    // Distance between slot centres: the loops below use (i - 1) * spacing, which puts three slots
    // at -200, 0 and 200 with the fallback.
    const float spacing = UiLayout::Number(P, "slotSpacing", 200);
    const int bodyFont = Font("bodyFontSize", 24);
    const int captionFont = Font("captionFontSize", 30);

    Caption("Title", window, UiFactory::UiText("RewardTitle"), V("titlePosition", {0, -60}), {600, 64},
            Font("titleFontSize", 38), ink);

    // The level-up banner: shown alone for its two seconds, before any offer.
    c->LevelupObject = UiFactory::Rect("Levelup", window, {0.5f, 1}, V("levelupSize", {560, 120}),
                                       V("levelupPosition", {0, -360}));
    UiFactory::Picture(c->LevelupObject, "ui_title_backdrop");
    c->LevelupText = UiFactory::Label("Text", &c->LevelupObject->transform(),
                                      UiFactory::UiText("RewardLevelup"), Font("levelupFontSize", 44),
                                      UiLayout::Colour(P, "levelupInk", {255, 244, 200, 255}));
    c->LevelupObject->SetActive(false);

    const Vector2 buttonSize = V("buttonSize", {240, 80});
    const Vector2 wideButton = V("wideButtonSize", {400, 80});
    // Counted from the top of the group and shared by several groups, so the main button stays in
    // the same place whichever reward is shown.
    const Vector2 takePosition = V("takePosition", {0, -520});

    // Special equipment: the shapes of what lies sealed, opened by an advertisement or left behind.
    {
        GameObject* g = c->SpecialRewardObject = Group("Special", window);
        Transform* t = &g->transform();
        Caption("Caption", t, UiFactory::UiText("RewardSpecial"), {0, -40}, {600, 60}, captionFont, ink);
        // Created before the sealed icons so that it is drawn behind them, and it takes no taps.
        c->UnlockEffect =
            UiFactory::Rect("UnlockEffect", t, {0.5f, 1}, V("unlockEffectSize", {560, 260}), {0, -190});
        UiFactory::Picture(c->UnlockEffect, "fx_charge_2")->raycastTarget = false;
        for (int i = 0; i < 3; ++i) {
            // Set closer than the offer slots: 0.8 * 200 puts the centres at -160, 0 and 160,
            // which leaves 20 between icons 140 wide.
            GameObject* slot = UiFactory::Rect("Sealed" + std::to_string(i), t, {0.5f, 1},
                                               V("sealedSize", {140, 140}), {(i - 1) * spacing * 0.8f, -190});
            c->SpecialIcons.push_back(UiFactory::Picture(slot, "ui_solid"));
            c->SpecialIcons.back()->raycastTarget = false;
        }
        c->SpecialInfoText = Caption("Info", t, UiFactory::UiText("RewardSpecialInfo"), {0, -360},
                                     V("infoSize", {580, 110}), bodyFont, ink);
        // Groups both choices under one object, so they can be hidden together. The bot reaches
        // the leave button by the path "Choices/LeaveButton".
        c->SpecialButtonObject = UiFactory::Rect("Choices", t, {0.5f, 1}, {600, 100}, takePosition);
        auto* ad = UiFactory::TextButton("UnlockButton", &c->SpecialButtonObject->transform(), "RewardUnlock",
                                         "ui_button", {0.5f, 0.5f}, buttonSize, {-140, 0},
                                         [c] { c->ButtonUnlock(); });
        // The Button itself is kept because the bot checks whether it is interactable before
        // tapping.
        c->AdButtonObject = ad;
        UiFactory::TextButton("LeaveButton", &c->SpecialButtonObject->transform(), "RewardLeave",
                              "ui_button_blue", {0.5f, 0.5f}, buttonSize, {140, 0},
                              [c] { c->ButtonCancel(); });
        // Lies at the same spot as the two choices, so only one of the two sets should be active
        // at a time.
        c->OpenButtonObject = Button("OpenButton", t, "RewardOpen", "ui_button", buttonSize, takePosition,
                                     [c] { c->ButtonOpen(); });
    }

    // Money.
    {
        GameObject* g = c->MoneyRewardObject = Group("Money", window);
        Transform* t = &g->transform();
        Caption("Caption", t, UiFactory::UiText("RewardMoney"), {0, -40}, {600, 60}, captionFont, ink);
        GameObject* icon = UiFactory::Rect("Icon", t, {0.5f, 1}, V("bigIcon", {128, 128}), {0, -190});
        UiFactory::Picture(icon, "stat_money")->raycastTarget = false;
        // Starts empty; the amount is known only once the controller has a reward to show.
        c->MoneyText = Caption("Amount", t, "", {0, -330}, {400, 70}, Font("moneyFontSize", 52), ink);
        // The bot looks for this exact name directly under the group, here and in the material
        // group.
        Button("TakeButton", t, "RewardTake", "ui_button", buttonSize, takePosition,
               [c] { c->ButtonGold(); });
    }

    // Material refill.
    {
        GameObject* g = c->MaterialRewardObject = Group("Material", window);
        Transform* t = &g->transform();
        Caption("Caption", t, UiFactory::UiText("RewardMaterial"), {0, -40}, {600, 60}, captionFont, ink);
        GameObject* icon = UiFactory::Rect("Icon", t, {0.5f, 1}, V("bigIcon", {128, 128}), {0, -190});
        UiFactory::Picture(icon, "pt_mp")->raycastTarget = false;
        Caption("Info", t, UiFactory::UiText("RewardMaterialInfo"), {0, -340}, V("infoSize", {580, 110}),
                bodyFont, ink);
        Button("TakeButton", t, "RewardTake", "ui_button", buttonSize, takePosition,
               [c] { c->ButtonMaterial(); });
    }

    // The offer row of equipment or items: three slots, a marker behind the selected one.
    {
        GameObject* g = c->SpecRewardObject = Group("Offer", window);
        Transform* t = &g->transform();
        c->SpecCaptionText = Caption("Caption", t, "", {0, -40}, {600, 60}, captionFont, ink);
        const Vector2 slotSize = V("slotSize", {170, 200});
        const Vector2 border = V("markerBorder", {16, 16});
        // Larger than a slot by the border, 186 by 216 with the fallbacks, which shows as a rim of
        // 8 on each side. It has to be created before the slots, or it would cover the selected
        // one.
        GameObject* marker = UiFactory::Rect("Selected", t, {0.5f, 1},
                                             {slotSize.x + border.x, slotSize.y + border.y}, {0, -190});
        UiFactory::Picture(marker, "ui_solid", gold)->raycastTarget = false;
        // Kept as a RectTransform so the marker can be moved to whichever slot is selected.
        c->RewardSelectObject = marker->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            engine::Image* icon = nullptr;
            engine::Text* name = nullptr;
            ButtonInfoController* info = nullptr;
            // The slot, icon, name and info lists are filled in the same pass and stay parallel:
            // index i means the same offer in all four and in the tap callback.
            c->ButtonSpecs.push_back(Slot("Slot" + std::to_string(i), t, slotSize, {(i - 1) * spacing, -190},
                                          &icon, &name, &info, [c, i] { c->ButtonSelectReward(i); }));
            c->SpecIcons.push_back(icon);
            c->SpecNames.push_back(name);
            c->InfoRewards.push_back(info);
        }
        c->SpecInfoText = Caption("Info", t, "", {0, -370}, V("infoSize", {580, 110}), bodyFont, ink);
        c->PriceText = Caption("Price", t, "", {0, -445}, {400, 36}, bodyFont, ink);
        c->NoticeText = Caption("Notice", t, "", {0, -475}, {500, 30}, Font("noticeFontSize", 22),
                                UiLayout::Colour(P, "noticeInk", {180, 30, 20, 255}));
        // Sits 20 lower than the single take button of the other groups, at -540 with the
        // fallbacks, to make room for the price and notice lines.
        Transform* row = ButtonRow(t, takePosition.y - 20);
        // Narrower than the usual button so three fit: 3 * 190 + 2 * 20 = 610 in a row 620 wide.
        // When one is hidden, the layout centres the others.
        const Vector2 rowButton = V("rowButtonSize", {190, 80});
        c->GetButtonObject = Button("TakeButton", row, "RewardTake", "ui_button", rowButton, {0, 0},
                                    [c] { c->ButtonReward(); });
        c->ChangeButtonObject = Button("ChangeButton", row, "RewardReplace", "ui_button_blue", rowButton,
                                       {0, 0}, [c] { c->ButtonShowChange(); });
        Button("PassButton", row, "RewardPass", "ui_button_blue", rowButton, {0, 0},
               [c] { c->ButtonPass(); });
        // Outside the row, on a line of its own: the row ends at -580 and this button begins at
        // -600 with the fallback sizes.
        c->ButtonResetObject = Button("ResetButton", t, "RewardRerollItems", "ui_button", wideButton,
                                      V("resetPosition", {0, -640}), [c] { c->ButtonResetItem(); });
    }

    // The replace panel: what the hero holds now, a tap gives it up for the selected offer.
    {
        GameObject* g = c->ChangeObject = Group("Change", window);
        Transform* t = &g->transform();
        c->ChangeCaptionText = Caption("Caption", t, "", {0, -50}, {600, 80}, captionFont, ink);
        Transform* content = nullptr;
        ScrollGrid("List", t, V("changeListSize", {600, 420}), {0, -320}, V("slotSize", {170, 200}),
                   &content);
        // Given to the controller so it can add slots when the hero holds more than are made here.
        // The number passed must be the current length of ButtonChanges, because the tap reports
        // that number and the lists are filled by appending. It captures content by value, so it
        // has to be defined after ScrollGrid has set it.
        c->MakeChangeSlot = [c, content](int no) {
            engine::Image* icon = nullptr;
            engine::Text* name = nullptr;
            ButtonInfoController* info = nullptr;
            // The position is left at zero because the grid places the slot; with the fallbacks
            // three fit side by side, 3 * 170 + 2 * 8 + 2 * 12 = 550 of 600.
            c->ButtonChanges.push_back(Slot("Slot" + std::to_string(no), content, V("slotSize", {170, 200}),
                                            {0, 0}, &icon, &name, &info, [c, no] { c->ButtonChange(no); }));
            c->ChangeIcons.push_back(icon);
            c->ChangeNames.push_back(name);
            c->InfoChanges.push_back(info);
        };
        // Starts with slots 0 to 2, which also begins the numbering that later calls must
        // continue.
        for (int i = 0; i < 3; ++i) c->MakeChangeSlot(i);
        Button("BackButton", t, "Back", "ui_button_blue", buttonSize, V("backPosition", {0, -600}),
               [c] { c->CloseChange(); });
    }

    // The card offer: three card views, a marker behind the selected one, and what it does.
    {
        GameObject* g = c->SkillRewardObject = Group("Skill", window);
        Transform* t = &g->transform();
        Caption("Caption", t, UiFactory::UiText("RewardSkill"), {0, -40}, {600, 60}, captionFont, ink);
        const float scale = UiLayout::Number(P, "cardScale", 1.4f);
        const Vector2 card = UiLayout::Vec("card", "size", {112, 156});
        const Vector2 border = V("markerBorder", {16, 16});
        // Sized from the scaled card, 112 * 1.4 + 16 = 172.8 wide and 156 * 1.4 + 16 = 234.4 high
        // with the fallbacks, and again created first so the cards are drawn over it.
        GameObject* marker = UiFactory::Rect(
            "Selected", t, {0.5f, 1}, {card.x * scale + border.x, card.y * scale + border.y}, {0, -200});
        UiFactory::Picture(marker, "ui_solid", gold)->raycastTarget = false;
        c->SkillSelectObject = marker->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            ButtonCardController* view = CreateListCardView(t);
            view->IsAutoHide = true;  // a tap selects, a long press explains
            view->gameObject().SetName("Card" + std::to_string(i));
            // Takes the unscaled card size, since the scale on the next line enlarges the view
            // with everything in it. Passing the scaled size here would enlarge it twice.
            view->RectTransform->SetAnchor({0.5f, 1}, card, {(i - 1) * spacing, -200});
            view->transform().localScale = {scale, scale, 1};
            // Appended in order from left to right, so a card's index matches its place in the
            // row.
            c->ButtonCards.push_back(view);
        }
        c->SkillInfoText = Caption("Info", t, "", {0, -400}, V("skillInfoSize", {580, 150}), bodyFont, ink);
        // Two buttons of the normal width fit this row, 2 * 240 + 20 = 500, so the narrower size
        // of the equipment offer is not needed.
        Transform* row = ButtonRow(t, takePosition.y - 20);
        c->SkillGetButtonObject = Button("TakeButton", row, "RewardTake", "ui_button", buttonSize, {0, 0},
                                         [c] { c->ButtonGetSkill(); });
        c->ButtonPassObject = Button("PassButton", row, "RewardPass", "ui_button_blue", buttonSize, {0, 0},
                                     [c] { c->ButtonSkillPass(); });
        c->ButtonSkillResetObject = Button("ResetButton", t, "RewardRerollSkills", "ui_button", wideButton,
                                           V("resetPosition", {0, -640}), [c] { c->ButtonSkillReset(); });
    }

    // The deck-full replace list: over the whole window, so the offer below stays as it was.
    {
        // Stretched over the window instead of made by Group, and created after the offer so it is
        // drawn on top of it.
        GameObject* g = c->ChangeSkillObject = UiFactory::Stretch("ChangeSkill", window);
        UiFactory::Picture(g, "ui_dialog",
                           UiLayout::Colour("common", "windowFallback", {232, 214, 178, 255}));
        Transform* t = &g->transform();
        Caption("Caption", t, UiFactory::UiText("RewardDeckFull"), {0, -80}, {600, 90}, captionFont, ink);
        Transform* content = nullptr;
        // With the fallbacks five cards fit in a row: 5 * 112 + 4 * 8 + 2 * 12 = 616 of 620. The
        // cards keep their normal size here, unlike the enlarged ones in the offer.
        ScrollGrid("List", t, V("deckListSize", {620, 620}), V("deckListPosition", {0, -480}),
                   UiLayout::Vec("card", "size", {112, 156}), &content);
        // This is the inner content, not the scrolling view. The bot treats each child of it as a
        // card, so nothing else should be put in it.
        c->SkillLayout = content;
        // Adds one card view to the given parent and keeps no list, so the caller has to hold on
        // to what it returns.
        c->MakeDeckCard = [](Transform* into) {
            ButtonCardController* view = CreateListCardView(into);
            view->IsAutoHide = true;  // so a drag through the list never replaces a card by accident
            return view;
        };
        Button("BackButton", t, "Back", "ui_button_blue", buttonSize, V("deckBackPosition", {0, -850}),
               [c] { c->CloseChangeSkill(); });
        // Needed because this group was not made by Group, which would have hidden it.
        g->SetActive(false);
    }

    // Comes last, when all groups exist and are hidden, so the opening dialog never shows a
    // half-built window.
    shell.dialog->Open();
    return shell.root;
}

void RegisterRewardPrefabs() {
    // Under its own name only, so a catalogue that names anything else is refused by the content check.
    PrefabData::RegisterTemplate(REWARD_PREFAB, CreateRewardPanel);
    // Uses the template's name as the key, so registering again replaces the bot instead of adding
    // a second one.
    PanelBots::Register(REWARD_PREFAB, RewardPanelBot::Move);
}

}  // namespace game
