/*
 * Leads the player through a reward record one part at a time. ShowRoutine applies the hero's
 * experience, then shows the first part still pending, in a fixed order: sealed specials,
 * equipment, money, material, items, skill cards. A button handler takes or declines that part,
 * empties it in the record and calls Restart, which runs the routine again; when nothing is left
 * the panel closes itself. `rewardCode` and `selectNo` tell the shared equipment and item buttons
 * what is on offer, and `selectRecord` holds the chosen card. Unsealing and rerolling go through
 * ShowRewardAd and change the record only when the reward callback arrives.
 */
#include "game/ui/CanvasRewardController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/AdsManager.h"
#include "game/audio_ads/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/InfoManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentParams.h"
#include "game/data/PrefabData.h"
#include "game/records/DeckRecord.h"
#include "game/records/GameRules.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/AdsErrorDialog.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {

SoundManager* Audio() {
    return SoundManager::Instance();
}
void PlaySE(SECode code) {
    if (auto* s = Audio()) s->PlaySE(code);
}
void Touch() {
    if (auto* s = Audio()) s->PlayTouchSE();
}
void Cancel() {
    if (auto* s = Audio()) s->PlayCancelSE();
}
void Error() {
    if (auto* s = Audio()) s->PlayErrorSE();
}
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void AutoSave() {
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

// A sealed special shows its icon as a dark shape; unsealed it takes its own colours.
constexpr SDL_Color SEALED{40, 30, 48, 255};
constexpr SDL_Color PLAIN{255, 255, 255, 255};

// What one offer or owned entry shows: its icon, name, information entry and description.
struct Entry {
    std::string icon, name, id, info;
};
// An unknown equipment code still gets a visible entry: the plain sprite, with the code standing
// in for the name. A null status gives an empty name as well.
Entry EquipmentEntry(const EquipmentStatusPtr& status) {
    const EquipmentParams* row = status ? status->EquipmentParams() : nullptr;
    if (!row) return {"ui_solid", status ? status->EquipmentCode : std::string(), "", ""};
    return {row->Icon, row->GetName(), row->ID, row->GetInfo(1)};
}
Entry ItemEntry(const SkillRecordPtr& item, UnitRecord* hero) {
    if (!item) return {"ui_solid", "", "", ""};
    return {item->GetIcon(), item->GetName(), item->GetID(), item->GetInfo(hero)};
}
// Besides the icon and name it stores caption and description in the info button, and
// ShowOfferInfo and ButtonShowChange read them back from there. Widgets that are null are skipped,
// and an empty icon name becomes the plain sprite.
void Fill(engine::Image* icon, engine::Text* name, ButtonInfoController* info, const Entry& entry) {
    if (icon) icon->sprite = UiFactory::GetSprite(entry.icon.empty() ? "ui_solid" : entry.icon);
    SetText(name, entry.name);
    if (info) {
        info->ButtonID = entry.id;
        info->Caption = entry.name;
        info->Info = entry.info;
    }
}
void Clear(engine::Image* icon, engine::Text* name, ButtonInfoController* info) {
    Fill(icon, name, info, {"ui_solid", "", "", ""});
}

}  // namespace

// The record is shared, not copied: the handlers empty its parts in place, so every other holder
// of the pointer sees what is still pending.
void CanvasRewardController::SetReward(std::shared_ptr<RewardStatus> status, IDirector* sceneDirector,
                                       std::function<void()> action) {
    rewardStatus = std::move(status);
    director = sceneDirector;
    closeAction = std::move(action);
    ShowReward();
}

void CanvasRewardController::ShowReward() {
    if (_isClosed) return;
    // A routine may still be waiting out the level-up display; stopping it keeps two runs from
    // drawing the panel at once.
    if (_routine) StopRoutine(_routine);
    _routine = StartRoutine(ShowRoutine());
}

void CanvasRewardController::Restart() {
    ShowReward();
}

// Presses are accepted when there is no info manager to say otherwise.
bool CanvasRewardController::IsButton() {
    return !InfoManager::instance || InfoManager::instance->IsButton;
}

// Clears the slots as well as hiding them, so that no caption of an earlier offer is left for
// ShowOfferInfo to read. `selectNo` is not touched here; ShowRoutine sets it afterwards through
// Select.
void CanvasRewardController::HideAll() {
    for (size_t i = 0; i < ButtonSpecs.size(); ++i) {
        Show(ButtonSpecs[i], false);
        Clear(i < SpecIcons.size() ? SpecIcons[i] : nullptr, i < SpecNames.size() ? SpecNames[i] : nullptr,
              i < InfoRewards.size() ? InfoRewards[i] : nullptr);
    }
    for (engine::GameObject* group : {SpecialRewardObject, MoneyRewardObject, MaterialRewardObject,
                                      SpecRewardObject, ChangeObject, SkillRewardObject, ChangeSkillObject})
        Show(group, false);
    rewardCode = RewardCode::None;
    selectRecord = nullptr;
    selectCard = nullptr;
    SetText(NoticeText, "");
}

engine::Routine CanvasRewardController::ShowRoutine() {
    heroRecord = GameManager::HeroRecord();
    HideAll();
    if (heroRecord) {
        // Read before ChangeExp runs, so that it tells whether experience was waiting on entry;
        // without a level-up it decides whether the status display needs a refresh.
        const bool gained = heroRecord->GetGainExp() != 0;
        heroRecord->ChangeExp();
        if (heroRecord->CheckLevelup()) {
            if (auto* s = Audio()) s->PauseBGM(LEVELUP_WAIT);
            PlaySE(SECode::Levelup);
            Show(LevelupObject, true);
            Refresh();
            // The panel stays empty during this wait, as HideAll has run and no reward group has
            // been shown yet.
            co_await engine::WaitSeconds(LEVELUP_WAIT);
            Show(LevelupObject, false);
        } else if (gained) {
            Refresh();
        }
    }
    // Taken after the level-up wait, so it points to the record that is current now.
    RewardStatus* r = rewardStatus.get();
    // The branches are exclusive, and their order is the order in which the player meets the
    // parts. A record with 50 money and two items shows the money first; ButtonGold sets it to 0
    // and restarts, and the next pass reaches the items.
    if (r && !r->Specials.empty()) {
        Show(SpecialRewardObject, true);
        Show(SpecialButtonObject, true);
        Show(OpenButtonObject, false);
        Show(UnlockEffect, false);
        SetText(SpecialInfoText, UiFactory::UiText("RewardSpecialInfo"));
        for (size_t i = 0; i < SpecialIcons.size(); ++i) {
            const bool shown = i < r->Specials.size();
            Show(&SpecialIcons[i]->gameObject(), shown);
            if (!shown) continue;
            SpecialIcons[i]->sprite = UiFactory::GetSprite(EquipmentEntry(r->Specials[i]).icon);
            SpecialIcons[i]->color = SEALED;
        }
    } else if (r && !r->Equipments.empty()) {
        ShowEquipmentOffer(r->Equipments);
    } else if (r && r->Money > 0) {
        Show(MoneyRewardObject, true);
        SetText(MoneyText, std::to_string(r->Money) + "G");
    } else if (r && r->IsMaterial) {
        PlaySE(SECode::Success);
        Show(MaterialRewardObject, true);
    } else if (r && !r->Items.empty()) {
        ShowItemOffer();
    } else if (r && !r->Skills.empty()) {
        ShowSkillOffer();
    } else {
        // Reached when the record is missing or every part is used up. The close action runs now,
        // before the window has finished disappearing.
        Close();
        // The window may still be opening; it can only start hiding once that is over.
        while (_animatedDialog && _animatedDialog->IsTransition) co_await engine::NextFrame();
        // With an animated dialog the removal is left to it; otherwise the panel's own object is
        // destroyed directly.
        if (_animatedDialog)
            _animatedDialog->Destroy();
        else
            engine::GameObject::Destroy(&gameObject());
        co_return;
    }
    // ShowSkillOffer preselects its own card. For specials, money and material this picks slot 0,
    // which HideAll has cleared, so the info text becomes empty.
    if (rewardCode != RewardCode::Skill) Select(0);
}

// Drops the team's pending reward and runs the close action, at most once for the panel's
// lifetime. After it ShowReward does nothing.
void CanvasRewardController::Close() {
    if (_isClosed) return;
    _isClosed = true;
    if (TeamRecord* team = GameManager::TeamRecord()) team->RewardStatus = nullptr;
    // Moved out of the member before the call, so the panel no longer holds the action while it
    // runs.
    auto action = std::move(closeAction);
    closeAction = nullptr;
    if (action) action();
}

void CanvasRewardController::ShowEquipmentOffer(const std::vector<EquipmentStatusPtr>& offers) {
    Show(SpecRewardObject, true);
    rewardCode = RewardCode::Equipment;
    SetText(SpecCaptionText, UiFactory::UiText("RewardEquipment"));
    for (size_t i = 0; i < ButtonSpecs.size(); ++i) {
        // Offers fill the slots from the left: with two offers, slots 0 and 1 are filled and any
        // later slot is hidden.
        const bool shown = i < offers.size();
        Show(ButtonSpecs[i], shown);
        if (shown) Fill(SpecIcons[i], SpecNames[i], InfoRewards[i], EquipmentEntry(offers[i]));
    }
    // The reset button and the price belong to item offers, which use the same group, so they have
    // to be switched off here.
    Show(ButtonResetObject, false);
    Show(&PriceText->gameObject(), false);
    // Swapping needs something to swap out, so the button is hidden while the hero wears nothing.
    Show(ChangeButtonObject, heroRecord && !heroRecord->EquipmentRecord().GetEquipmentList().empty());
}

// Fills the group shared with equipment. It is called by ShowRoutine and again by ResetItem after
// a reroll, so it reads the items and the reset state afresh from the records each time.
void CanvasRewardController::ShowItemOffer() {
    Show(SpecRewardObject, true);
    rewardCode = RewardCode::Item;
    SetText(SpecCaptionText, UiFactory::UiText("RewardItem"));
    const auto& items = rewardStatus->Items;
    for (size_t i = 0; i < ButtonSpecs.size(); ++i) {
        const bool shown = i < items.size();
        Show(ButtonSpecs[i], shown);
        if (shown) Fill(SpecIcons[i], SpecNames[i], InfoRewards[i], ItemEntry(items[i], heroRecord));
    }
    TeamRecord* team = GameManager::TeamRecord();
    Show(ButtonResetObject, team && !team->IsTradeReset);
    // The price is shown only for items that cost something; TakeItem charges on the same
    // IsItemCost flag.
    const bool priced = rewardStatus->IsItemCost && team;
    Show(&PriceText->gameObject(), priced);
    if (priced) {
        SetText(PriceText, UiFactory::UiText("RewardPrice") + "  " +
                               std::to_string(team->GetCost(NpcCode::Trade)) + "G");
    }
    Show(ChangeButtonObject, heroRecord && !heroRecord->GetItemList().empty());
}

void CanvasRewardController::ShowSkillOffer() {
    Show(SkillRewardObject, true);
    Show(ChangeSkillObject, false);
    rewardCode = RewardCode::Skill;
    const auto& skills = rewardStatus->Skills;
    for (size_t i = 0; i < ButtonCards.size(); ++i) {
        ButtonCardController* card = ButtonCards[i];
        const bool shown = i < skills.size();
        card->gameObject().SetActive(shown);
        if (!shown) continue;
        // Each callback captures its own copy of the index, so it still names the right card after
        // the loop has moved on.
        const int no = static_cast<int>(i);
        card->SetSkill(
            no, heroRecord, skills[i],
            [this, no](const SkillRecordPtr&, ButtonCardController*) { SelectSkill(no); },
            [this](const SkillRecordPtr& record, ButtonCardController*) { ShowSkillInfo(record); }, nullptr);
        card->IsBootSkill = false;
        card->ShowSkill();
    }
    Show(ButtonPassObject, rewardStatus->IsSkillPassable);
    Show(ButtonSkillResetObject, rewardStatus->IsResetAd && rewardStatus->IsSkillResetable);
    // The first card is preselected, so the get button has a valid `selectRecord` before the
    // player taps anything.
    if (!skills.empty() && !ButtonCards.empty()) {
        selectRecord = skills[0];
        selectCard = ButtonCards[0];
        Show(&SkillSelectObject->gameObject(), true);
        Show(SkillGetButtonObject, true);
        SetText(SkillInfoText, selectRecord->GetName() + "\n" + selectRecord->GetInfo(heroRecord));
    }
}

void CanvasRewardController::Select(int no) {
    selectNo = no;
    if (RewardSelectObject) RewardSelectObject->gameObject().SetActive(true);
    Show(GetButtonObject, true);
    ShowOfferInfo();
}

void CanvasRewardController::ShowOfferInfo() {
    // Select stores any number it is given; one outside the slots leaves the text unchanged.
    if (selectNo < 0 || selectNo >= static_cast<int>(InfoRewards.size())) return;
    const ButtonInfoController* info = InfoRewards[selectNo];
    SetText(SpecInfoText, info->Caption.empty() ? std::string() : info->Caption + "\n" + info->Info);
}

void CanvasRewardController::Refresh() {
    if (director) director->UpdataStatus();
}

// --- Special equipment ---

void CanvasRewardController::ButtonUnlock() {
    AdsManager* ads = AdsManager::Instance();
    // Without a ready advertisement the press does nothing, so the missing-manager dialog of
    // ShowRewardAd is not reached from here.
    if (!ads || !ads->IsReward() || !rewardStatus || rewardStatus->Specials.empty()) return;
    ShowRewardAd(&CanvasRewardController::UnlockSpecial);
}

// Runs when the advertisement grants its reward, which can be much later than the press, so the
// record is checked again.
void CanvasRewardController::UnlockSpecial() {
    if (!rewardStatus || rewardStatus->Specials.empty()) return;
    // Moving the specials into the ordinary equipment list is what unseals them: the next pass of
    // ShowRoutine finds no specials and takes the equipment branch. There is no restart here, so
    // the player first sees the icons in colour and goes on with ButtonOpen.
    rewardStatus->Equipments = rewardStatus->Specials;
    rewardStatus->Specials.clear();
    Show(SpecialButtonObject, false);
    Show(OpenButtonObject, true);
    Show(UnlockEffect, true);
    SetText(SpecialInfoText, UiFactory::UiText("RewardUnsealed"));
    for (engine::Image* icon : SpecialIcons) icon->color = PLAIN;
    AutoSave();
}

// Declines the sealed specials; with the list empty, the restart goes on to the next pending part.
void CanvasRewardController::ButtonCancel() {
    if (!rewardStatus) return;
    PlaySE(SECode::Money);
    rewardStatus->Specials.clear();
    Restart();
}

void CanvasRewardController::ButtonOpen() {
    PlaySE(SECode::Open);
    Restart();
}

// --- Money and material ---

void CanvasRewardController::ButtonGold() {
    if (!IsButton() || !rewardStatus || rewardStatus->Money <= 0) return;
    PlaySE(SECode::Money);
    if (TeamRecord* team = GameManager::TeamRecord()) team->AddMoney(rewardStatus->Money);
    // Zero marks the money as taken: a further press returns at the check above, and the next pass
    // skips this branch.
    rewardStatus->Money = 0;
    Refresh();
    Restart();
}

void CanvasRewardController::ButtonMaterial() {
    if (!IsButton() || !rewardStatus || !rewardStatus->IsMaterial) return;
    if (heroRecord) heroRecord->AddPoint(PointCode::MaterialPoint, MATERIAL_REFILL);
    // Clearing the flag both blocks a second refill and lets the restart move on.
    rewardStatus->IsMaterial = false;
    Refresh();
    Restart();
}

// --- Equipment and item offers ---

void CanvasRewardController::ButtonSelectReward(int no) {
    Touch();
    Select(no);
}

void CanvasRewardController::ButtonReward() {
    if (!IsButton()) return;
    if (rewardCode == RewardCode::Equipment) TakeEquipment(-1);
    if (rewardCode == RewardCode::Item) TakeItem(-1);
}

// A negative `slotNo` adds the selected piece to the hero's equipment; any other value replaces
// the piece in that slot. Taking one offer gives up the rest, since the whole list is cleared
// afterwards.
void CanvasRewardController::TakeEquipment(int slotNo) {
    auto& offers = rewardStatus->Equipments;
    if (selectNo < 0 || selectNo >= static_cast<int>(offers.size()) || !heroRecord) return;
    PlaySE(SECode::GetEquipment);
    if (slotNo < 0)
        heroRecord->EquipmentRecord().AddEquipment(offers[selectNo]);
    else
        heroRecord->EquipmentRecord().SetEquipment(offers[selectNo], slotNo);
    offers.clear();
    Refresh();
    Restart();
}

void CanvasRewardController::TakeItem(int slotNo) {
    auto& offers = rewardStatus->Items;
    if (selectNo < 0 || selectNo >= static_cast<int>(offers.size()) || !heroRecord) return;
    // With no room left, the swap list opens instead, and the item comes back through ButtonChange
    // with a slot number. For a limit of 3, a hero with 3 items is sent there. The check stands
    // before the payment, so opening the list costs nothing.
    if (slotNo < 0 && static_cast<int>(heroRecord->GetItemList().size()) >= heroRecord->GetMaxItemNum()) {
        Touch();
        ButtonShowChange();
        return;
    }
    if (rewardStatus->IsItemCost) {
        TeamRecord* team = GameManager::TeamRecord();
        // UseNpc has to succeed before the item changes hands. If it fails, the offer stays as it
        // was and the player can pick again or pass.
        if (!team || !team->UseNpc(NpcCode::Trade)) {
            Error();
            SetText(NoticeText, UiFactory::UiText("RewardNoMoney"));
            return;
        }
        PlaySE(SECode::Trade);
    } else {
        PlaySE(SECode::GetItem);
    }
    const SkillRecordPtr item = offers[selectNo];
    if (slotNo < 0)
        heroRecord->AddItem(item);
    else
        heroRecord->SetItem(item, slotNo);
    offers.clear();
    Refresh();
    Restart();
}

// Lists what the hero owns in place of the offer, so that one entry can be given up for the
// selected reward. `selectNo` and `rewardCode` stay as they are, because ButtonChange still needs
// them.
void CanvasRewardController::ButtonShowChange() {
    if (!heroRecord || (rewardCode != RewardCode::Equipment && rewardCode != RewardCode::Item)) return;
    std::vector<Entry> owned;
    if (rewardCode == RewardCode::Item) {
        for (const auto& item : heroRecord->GetItemList()) owned.push_back(ItemEntry(item, heroRecord));
        SetText(ChangeCaptionText, UiFactory::UiText("RewardChangeItem"));
    } else {
        for (const auto& status : heroRecord->EquipmentRecord().GetEquipmentList())
            owned.push_back(EquipmentEntry(status));
        SetText(ChangeCaptionText, UiFactory::UiText("RewardChangeEquipment"));
    }
    // Slots are made on demand. MakeChangeSlot must append to ButtonChanges on each call, or this
    // loop would not end; the icon, name and info arrays have to grow with it, as they are read by
    // the same index below.
    while (ButtonChanges.size() < owned.size() && MakeChangeSlot)
        MakeChangeSlot(static_cast<int>(ButtonChanges.size()));
    for (size_t i = 0; i < ButtonChanges.size(); ++i) {
        const bool shown = i < owned.size();
        Show(ButtonChanges[i], shown);
        if (shown) Fill(ChangeIcons[i], ChangeNames[i], InfoChanges[i], owned[i]);
    }
    // The caption names what would come in, so the choice reads on its own.
    if (ChangeCaptionText && selectNo >= 0 && selectNo < static_cast<int>(InfoRewards.size()))
        ChangeCaptionText->SetText(ChangeCaptionText->text() + "\n" + InfoRewards[selectNo]->Caption);
    Show(SpecRewardObject, false);
    Show(ChangeObject, true);
}

// `slotNo` is the entry's position in the list built by ButtonShowChange, which follows the order
// of the hero's own list, so it can be used as the slot to replace.
void CanvasRewardController::ButtonChange(int slotNo) {
    if (!IsButton()) return;
    if (rewardCode == RewardCode::Equipment) TakeEquipment(slotNo);
    if (rewardCode == RewardCode::Item) TakeItem(slotNo);
}

// Backs out of the swap without touching the offer or the selection.
void CanvasRewardController::CloseChange() {
    Show(ChangeObject, false);
    Show(SpecRewardObject, true);
}

// Gives up only the offer on screen; parts still pending after it are shown by the restart.
void CanvasRewardController::ButtonPass() {
    if (!IsButton() || !rewardStatus) return;
    Cancel();
    if (rewardCode == RewardCode::Item) rewardStatus->Items.clear();
    if (rewardCode == RewardCode::Equipment) rewardStatus->Equipments.clear();
    Restart();
}

void CanvasRewardController::ButtonResetItem() {
    ShowRewardAd(&CanvasRewardController::ResetItem);
}

// Runs when the advertisement grants its reward. By then another part may be on screen, hence the
// check that items are still being offered.
void CanvasRewardController::ResetItem() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!team || !rewardStatus || rewardCode != RewardCode::Item) return;
    team->SetTrade(true, true);
    rewardStatus->Items = team->RewardStatus ? team->RewardStatus->Items : std::vector<SkillRecordPtr>{};
    // The new trade record holds only the items; the run keeps the panel's record, so the parts
    // still pending after the items (cards, say) survive a save.
    team->RewardStatus = rewardStatus;
    // Set before ShowItemOffer, which reads it to decide whether the reset button is shown.
    team->IsTradeReset = true;
    ShowItemOffer();
    Select(0);
    Show(ButtonResetObject, false);
    AutoSave();
}

// --- Skill offer ---

void CanvasRewardController::SelectSkill(int no) {
    // The index comes from a card's callback and is checked against the current list, which a
    // reroll may have replaced.
    if (!rewardStatus || no < 0 || no >= static_cast<int>(rewardStatus->Skills.size())) return;
    Touch();
    selectRecord = rewardStatus->Skills[no];
    selectCard = no < static_cast<int>(ButtonCards.size()) ? ButtonCards[no] : nullptr;
    // A tap marks the card as played; here a card can be tapped again and again.
    if (selectCard) selectCard->IsBootSkill = false;
    Show(&SkillSelectObject->gameObject(), true);
    Show(SkillGetButtonObject, true);
    SetText(SkillInfoText, selectRecord->GetName() + "\n" + selectRecord->GetInfo(heroRecord));
}

void CanvasRewardController::ShowSkillInfo(const SkillRecordPtr& record) {
    const DatabaseOperator* data = GameManager::Data();
    // Uses the panel template named in the database, and falls back to the one built in code when
    // there is no database or no such template.
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillInfoPrefab) : PrefabFactory();
    engine::GameObject* panel = factory ? factory(nullptr) : CreateSkillInfo(nullptr);
    if (auto* info = panel ? panel->GetComponent<CanvasSkillInfoController>() : nullptr)
        info->ShowInfo(SkillInfoMode::Check, record, heroRecord, nullptr);
}

// Adds the chosen card while the deck has room. A deck at MAX_DECK opens the swap view instead;
// the offer then stays pending until ChangeDeckCard replaces a card or CloseChangeSkill backs out.
void CanvasRewardController::ButtonGetSkill() {
    if (!selectRecord || !heroRecord || !rewardStatus) return;
    DeckRecord& deck = heroRecord->DeckRecord();
    if (static_cast<int>(deck.GetSkillList().size()) >= GameRules::MAX_DECK) {
        // ChangeDeckCard builds the new card from this id, not from the selected record.
        selectSkillID = selectRecord->GetID();
        if (SkillLayout) {
            // Iterates over a copy, because detaching a child changes the layout's own list. The
            // old views are removed first so that reopening does not show the deck twice.
            for (auto* child : std::vector<engine::Transform*>(SkillLayout->children())) {
                child->SetParent(nullptr);
                engine::GameObject::Destroy(&child->gameObject());
            }
            const auto& list = deck.GetSkillList();
            for (size_t n = 0; n < list.size() && MakeDeckCard; ++n) {
                ButtonCardController* view = MakeDeckCard(SkillLayout);
                const int no = static_cast<int>(n);
                view->SetSkill(
                    no, heroRecord, list[n],
                    [this, no](const SkillRecordPtr&, ButtonCardController*) { ChangeDeckCard(no); },
                    [this](const SkillRecordPtr& record, ButtonCardController*) { ShowSkillInfo(record); },
                    nullptr);
                view->ShowSkill();
            }
        }
        Show(ChangeSkillObject, true);
        return;
    }
    deck.AddSkillList(DeckRecord::DeckType::Normal, selectRecord, 1, true);
    rewardStatus->Skills.clear();
    Refresh();
    Restart();
}

void CanvasRewardController::ChangeDeckCard(int no) {
    // An empty id means that no card has been chosen for a swap.
    if (!heroRecord || !rewardStatus || selectSkillID.empty()) return;
    PlaySE(SECode::GetSkill);
    // `no` is the card's position in the deck as ButtonGetSkill listed it, so the new record takes
    // exactly that place.
    heroRecord->DeckRecord().SetSkillList(no, std::make_shared<SkillRecord>(selectSkillID, 1, 0, 0));
    rewardStatus->Skills.clear();
    Refresh();
    Restart();
}

void CanvasRewardController::ButtonSkillPass() {
    if (!rewardStatus) return;
    Cancel();
    rewardStatus->Skills.clear();
    Restart();
}

void CanvasRewardController::ButtonSkillReset() {
    ShowRewardAd(&CanvasRewardController::ResetSkill);
}

void CanvasRewardController::ResetSkill() {
    TeamRecord* team = GameManager::TeamRecord();
    if (!team || !rewardStatus || rewardCode != RewardCode::Skill) return;
    rewardStatus->Skills = team->GetSkillReward(1);
    // Redraws all cards and sets the pass and reset buttons from the record. The two Show calls
    // below override that, so they must come after it: the reroll is spent, and passing is allowed
    // from now on whatever the record says.
    ShowSkillOffer();
    Refresh();
    rewardStatus->IsResetAd = false;
    Show(ButtonSkillResetObject, false);
    Show(ButtonPassObject, true);
    AutoSave();
}

// Hides just the swap view; the offer and its selected card are still there underneath.
void CanvasRewardController::CloseChangeSkill() {
    Cancel();
    Show(ChangeSkillObject, false);
}

// --- Rewarded advertisements ---

void CanvasRewardController::ShowRewardAd(void (CanvasRewardController::*successed)()) {
    // Shared path of the three advertisement buttons. `successed` is the member function to run
    // once the reward is granted; if the advertisement fails, nothing in the record has changed.
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        ShowAdsErrorDialog(-1);
        return;
    }
    // The panel can be destroyed while the advertisement runs. The success callback is the one
    // that uses `this`, so it checks this pointer first; the others touch no member and need no
    // check.
    std::weak_ptr<bool> alive = _alive;
    ads->ShowAdmobReward(
        [] {
            if (auto* s = Audio()) s->PauseBGM(0);
        },
        [this, alive, successed] {
            if (!alive.expired()) (this->*successed)();
        },
        [](int code) { ShowAdsErrorDialog(code); },
        [] {
            if (auto* s = Audio()) s->UnPauseBGM();
        });
}

void CanvasRewardController::Update() {
    // The selection frame follows its slot's horizontal position every frame and keeps its own
    // height, so it stays in place even when the layout moves the slots after Select. The card
    // frame below works the same way.
    if (RewardSelectObject && selectNo >= 0 && selectNo < static_cast<int>(ButtonSpecs.size()))
        if (auto* slot = ButtonSpecs[selectNo]->GetComponent<engine::RectTransform>())
            RewardSelectObject->SetAnchoredPosition(
                {slot->anchoredPosition().x, RewardSelectObject->anchoredPosition().y});
    if (SkillSelectObject && selectCard && selectCard->RectTransform)
        SkillSelectObject->SetAnchoredPosition(
            {selectCard->RectTransform->anchoredPosition().x, SkillSelectObject->anchoredPosition().y});
    if (AdButtonObject) {
        AdsManager* ads = AdsManager::Instance();
        AdButtonObject->interactable = ads && ads->IsReward();
    }
}

void CanvasRewardController::OnDestroy() {
    // Lets the weak pointers held by pending advertisement callbacks expire, so a late reward does
    // not call into a destroyed panel.
    _alive.reset();
}

}  // namespace game
