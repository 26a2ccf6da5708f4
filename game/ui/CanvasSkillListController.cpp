/*
 * Lists the hero's cards as tappable tiles, either the whole deck for a chosen action or one of
 * three battle piles behind tabs. Each opening method collects its records and hands them to Show,
 * which sets the caption and tabs, stores the records and calls UpdateList to sort them and build
 * the tiles. A tap opens the information panel with a callback that collects the deck again, so a
 * changed or removed card is reflected at once. The sort order is kept in the game record rather
 * than here.
 */
#include "game/ui/CanvasSkillListController.h"

#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/PrefabData.h"
#include "game/records/DeckRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/CardPrefabs.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/SkillListSorter.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {
// An empty key returns before the lookup and gives an empty text.
std::string SystemText(const std::string& key) {
    const auto* data = GameManager::Data();
    if (!data || key.empty()) return {};
    return data->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or(std::string());
}
void Touch() {
    if (auto* s = Sound()) s->PlayTouchSE();
}
}  // namespace

void CanvasSkillListController::ShowDeckOriginal(SkillInfoMode mode, std::function<void()> action) {
    // Kept for later steps: UpdateList filters by the mode and runs the action, and TapCard passes
    // both on.
    _mode = mode;
    _action = std::move(action);
    std::string caption;
    switch (mode) {
        case SkillInfoMode::Check:
            caption = "SkillList";
            break;
        case SkillInfoMode::Levelup:
            caption = "SkillLevelupList";
            break;
        case SkillInfoMode::Change:
            caption = "SkillChange";
            break;
        case SkillInfoMode::Remove:
            caption = "SkillDelete";
            break;
        // Takeout has no case above, so its list opens with a blank caption.
        default:
            break;
    }
    std::vector<SkillRecordPtr> records;
    if (auto* hero = GameManager::HeroRecord()) {
        auto& deck = hero->DeckRecord();
        records = deck.GetSkillList();
        // The dungeon cards are joined to a local list, so the hero's deck itself does not grow.
        records.insert(records.end(), deck.DungeonDeckCards.begin(), deck.DungeonDeckCards.end());
    }
    Show(caption, std::move(records), -1);
}

void CanvasSkillListController::ShowDeckOriginalInDungeon() {
    Touch();
    std::vector<SkillRecordPtr> records;
    if (auto* hero = GameManager::HeroRecord()) {
        auto& deck = hero->DeckRecord();
        records = deck.GetSkillList();
        records.insert(records.end(), deck.DungeonDeckCards.begin(), deck.DungeonDeckCards.end());
    }
    Show("SkillList", std::move(records), -1);
}

void CanvasSkillListController::ShowDeck() {
    Touch();
    auto* hero = GameManager::HeroRecord();
    // The pile is copied, so sorting the view leaves the order of DeckCards alone. The last
    // argument is the index of the tab to light up.
    Show("NouseSkillList", hero ? hero->DeckRecord().DeckCards : std::vector<SkillRecordPtr>{}, 0);
}

void CanvasSkillListController::ShowDiscard() {
    Touch();
    auto* hero = GameManager::HeroRecord();
    Show("UsedSkillList", hero ? hero->DeckRecord().DisCards : std::vector<SkillRecordPtr>{}, 1);
}

void CanvasSkillListController::ShowConsumption() {
    Touch();
    auto* hero = GameManager::HeroRecord();
    Show("ConSkillList", hero ? hero->DeckRecord().ConCards : std::vector<SkillRecordPtr>{}, 2);
}

// A tab of -1 means a plain list without tabs; 0, 1 and 2 select the unused, used and consumed
// piles.
void CanvasSkillListController::Show(const std::string& captionKey, std::vector<SkillRecordPtr> records,
                                     int tab) {
    if (ListCaptionText) ListCaptionText->SetText(SystemText(captionKey));
    ShowTabs(tab);
    SkillRecords = std::move(records);
    UpdateList();
}

void CanvasSkillListController::ShowTabs(int tab) {
    // The tabs carry the captions of their piles.
    static const char* const TAB_KEYS[] = {"NouseSkillList", "UsedSkillList", "ConSkillList"};
    for (size_t i = 0; i < BattleTabButtons.size(); ++i) {
        engine::GameObject* button = BattleTabButtons[i];
        if (!button) continue;
        button->SetActive(tab >= 0);
        auto* label = button->GetComponentInChildren<engine::Text>();
        // Buttons past the third have no key and keep the label they already have.
        if (label && i < std::size(TAB_KEYS)) label->SetText(SystemText(TAB_KEYS[i]));
        // The pile on show wears the warm face, the other two the blue one.
        if (auto* image = button->GetComponent<engine::Image>())
            if (auto face = UiFactory::GetSprite(static_cast<int>(i) == tab ? "ui_button" : "ui_button_blue"))
                image->sprite = face;
    }
    if (ListView) {
        // A battle pile still gets the plain placement when the template supplies no tab buttons,
        // as there is nothing to make room for.
        const ViewPlace& place = tab >= 0 && !BattleTabButtons.empty() ? TabView : PlainView;
        ListView->SetSizeDelta(place.size);
        ListView->SetAnchoredPosition(place.position);
    }
}

void CanvasSkillListController::ButtonSort() {
    Touch();
    // Without a game record nothing changes here, and UpdateList falls back to the acquisition
    // order.
    if (auto* record = GameManager::GameRecord()) record->ChangeSort();
    UpdateList();
}

void CanvasSkillListController::ButtonClose() {
    if (auto* s = Sound()) s->PlayCancelSE();
    if (_animatedDialog)
        _animatedDialog->Destroy();
    else
        engine::GameObject::Destroy(&gameObject());
}

void CanvasSkillListController::UpdateList() {
    auto* record = GameManager::GameRecord();
    const Sort order = record ? record->Sort() : Sort::OrderAcquisition;
    // Sorting starts from the full SkillRecords each time, not from the previous _shown, so cards
    // filtered out below are not lost to a later rebuild.
    _shown = SkillListSorter::Sorted(SkillRecords, order);
    if (sortText) sortText->SetText(SystemText(ToString(order)));
    if (GridLayoutGroup) {
        // A copy of the child list, because detaching a child changes the layout's own list during
        // the loop. Detaching also takes the old tiles out of the layout before the new ones are
        // added.
        const auto old = GridLayoutGroup->children();
        for (auto* child : old) {
            child->SetParent(nullptr);
            engine::GameObject::Destroy(&child->gameObject());
        }
    }
    UnitRecord* hero = GameManager::HeroRecord();
    std::vector<SkillRecordPtr> listed;
    for (size_t i = 0; i < _shown.size(); ++i) {
        const auto& r = _shown[i];
        // The level-up list offers only cards not yet raised: with levels 1, 2 and 1, two tiles
        // are made and the level 2 card is skipped.
        if (_mode == SkillInfoMode::Levelup && r->GetLevel(false) > 1) continue;
        listed.push_back(r);
        if (GridLayoutGroup) MakeTile(static_cast<int>(i), hero, r);
    }
    _shown = std::move(listed);
    // Runs on each rebuild, so also on the first opening and after a sort, not only when a card
    // has changed.
    if (_action) _action();
    if (GameManager::Instance && GameManager::Instance->Director)
        GameManager::Instance->Director->UpdataStatus();
}

// Needs GridLayoutGroup to be set, which UpdateList checks before calling. The tap handler holds
// this list, so the tile must not outlive it.
engine::GameObject* CanvasSkillListController::MakeTile(int index, UnitRecord* hero,
                                                        const SkillRecordPtr& record) {
    ButtonCardController* view = CreateListCardView(GridLayoutGroup);
    view->SetSkill(
        index, hero, record, [this](const SkillRecordPtr& tapped, ButtonCardController*) { TapCard(tapped); },
        nullptr, nullptr);
    view->ShowSkill();
    return &view->gameObject();
}

void CanvasSkillListController::TapCard(const SkillRecordPtr& record) {
    Touch();
    // Mode and action are copied into the callback, so the rebuild uses the values from the time
    // of the tap. It also captures this list, which must still exist when the callback runs.
    const SkillInfoMode mode = _mode;
    auto action = _action;
    auto rebuild = [this, mode, action] { ShowDeckOriginal(mode, action); };
    // A set OpenInfo takes over completely, and no panel is created here.
    if (OpenInfo) {
        OpenInfo(_mode, record, GameManager::HeroRecord(), rebuild);
        return;
    }
    const auto* data = GameManager::Data();
    // The registered template is preferred; without data or a template the built-in
    // CreateSkillInfo makes the panel. If the result has no information controller, nothing is
    // filled in.
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillInfoPrefab) : PrefabFactory();
    engine::GameObject* panel = factory ? factory(nullptr) : CreateSkillInfo(nullptr);
    if (auto* info = panel ? panel->GetComponent<CanvasSkillInfoController>() : nullptr)
        info->ShowInfo(_mode, record, GameManager::HeroRecord(), rebuild);
}

}  // namespace game
