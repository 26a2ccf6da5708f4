/*
 * Fills a panel with one card's icon, name, costs, effect text and attributes, and carries out the
 * single action its mode offers. ShowInfo stores the card, its owner and a callback, writes the
 * main widgets, then has ShowElementRows add the conditions and cards that the effect brings in.
 * The action buttons work on that stored card, so ShowInfo has to come first. Level-up, delete and
 * take-out check their preconditions, change the card or the deck, run the callback and then close
 * the panel; a failed check leaves it open.
 */
#include "game/ui/CanvasSkillInfoController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/SkillParams.h"
#include "game/records/ConditionStatus.h"
#include "game/records/DeckRecord.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/IconController.h"
#include "game/ui/LevelMarks.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"

namespace game {

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// Missing data or an unknown key gives an empty string, so the label goes blank instead of
// failing.
std::string SystemText(const char* key) {
    const auto* data = GameManager::Data();
    return data ? data->LocalizeData.GetSystemLocalize(key, std::nullopt).value_or(std::string())
                : std::string();
}
// Takes a pointer to a SoundManager method and skips the call when there is no manager, so the
// buttons still work without sound.
void Play(void (SoundManager::*f)()) {
    if (auto* s = Sound()) (s->*f)();
}
}  // namespace

void CanvasSkillInfoController::ShowInfo(SkillInfoMode mode, SkillRecordPtr record, UnitRecord* unitRecord,
                                         std::function<void()> updateList) {
    // The fields are replaced before the null check. A null record therefore leaves the old texts
    // on the panel, while the buttons that act on a card find none and change nothing.
    _mode = mode;
    skillRecord = std::move(record);
    _unitRecord = unitRecord;
    _updateList = std::move(updateList);
    if (!skillRecord) return;
    const auto* data = GameManager::Data();
    if (Icon) Icon->sprite = UiFactory::GetSprite(skillRecord->GetIcon());
    if (CategoryIcon) CategoryIcon->sprite = UiFactory::GetSprite(skillRecord->GetCategoryIcon());
    // Without data or an entry for the category the old text stays; only the first string of the
    // entry is used.
    if (CategoryText && data)
        if (auto info = data->LocalizeData.GetInfo(ToString(skillRecord->GetCategoryCode())))
            CategoryText->SetText((*info)[0]);
    if (SkillNameText) SkillNameText->SetText(skillRecord->GetName());

    if (LevelTransform) {
        const engine::Vector2 mark = UiLayout::Vec("skill_info", "levelMark", {26, 26});
        ShowLevelMarks(
            LevelTransform, skillRecord->GetLevel(true),
            [mark](engine::Transform* into) {
                engine::GameObject* m = UiFactory::Rect("LevelMark", into, {0.5f, 0.5f}, mark);
                UiFactory::Picture(m, "ui_slider_knob")->raycastTarget = false;
            },
            static_cast<int>(mark.y));
    }

    // These are the card's own costs; when an owner is given, SkillDirector works out all three
    // again for that unit.
    int sp = skillRecord->GetSkillPoint(), ap = skillRecord->GetArrowPoint(),
        mp = skillRecord->GetMaterialPoint();
    if (_unitRecord) {
        sp = SkillDirector::GetSkillPoint(*skillRecord, *_unitRecord, false);
        ap = SkillDirector::GetArrowPoint(*skillRecord, *_unitRecord);
        mp = SkillDirector::GetMaterialPoint(*skillRecord, *_unitRecord);
    }
    if (SPText) SPText->SetText(std::to_string(sp));
    // SP also represents a card that costs nothing: costs of 0/0/0 show SP with "0", while SP 0
    // with AP 2 hides SP and shows AP.
    Show(SPObject, sp > 0 || (ap <= 0 && mp <= 0));
    Show(APObject, ap > 0);
    if (MPText) MPText->SetText(std::to_string(mp));
    Show(MPObject, mp > 0);

    if (InfoText) InfoText->SetText(skillRecord->GetInfo(_unitRecord));
    // Has to follow the InfoText assignment above, because ShowElementRows may append condition
    // text to it.
    ShowElementRows();
    Show(FireAttribute, skillRecord->IsGetAttribute(AttributeCode::Fire));
    Show(IceAttribute, skillRecord->IsGetAttribute(AttributeCode::Ice));
    Show(EnergyAttribute, skillRecord->IsGetAttribute(AttributeCode::Energy));
    Show(WindAttribute, skillRecord->IsGetAttribute(AttributeCode::Wind));

    Show(ChangeObject, mode == SkillInfoMode::Change);
    Show(LevelupObject, mode == SkillInfoMode::Levelup);
    if (mode == SkillInfoMode::Levelup) {
        std::string caption;
        if (const auto* params = skillRecord->SkillParams()) {
            auto codes = params->GetLevelupCode();
            auto has = [&](LevelCode c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
            // The first match wins, so codes holding both RateUP and CostDown give the BaseRateUP
            // caption. With no match the key stays null and the caption is cleared.
            const char* key = has(LevelCode::BaseRateUP) || has(LevelCode::BaseUP) || has(LevelCode::RateUP)
                                  ? "BaseRateUP"
                              : has(LevelCode::CostDown)      ? "CostDown"
                              : has(LevelCode::NoConsumption) ? "NoConsumption"
                                                              : nullptr;
            if (key && data)
                caption = data->LocalizeData.GetSkillLevelupLocalize(key).value_or(std::string());
        }
        if (LevelupCaption) LevelupCaption->SetText(caption);
        if (auto* team = GameManager::TeamRecord(); team && LevelupInfo)
            LevelupInfo->SetText(std::to_string(team->GetCost(NpcCode::Levelup)) + "G");
    }
    Show(DeleteObject, mode == SkillInfoMode::Remove);
    // The label depends on the present mark, because ButtonTakeout toggles it: a marked card
    // offers the cancel text.
    if (TakeoutInfo) TakeoutInfo->SetText(SystemText(skillRecord->IsTakeout() ? "TakeOutCancel" : "TakeOut"));
    Show(TakeoutObject, mode == SkillInfoMode::Takeout);
    Show(MaskObject,
         mode == SkillInfoMode::Levelup || mode == SkillInfoMode::Remove || mode == SkillInfoMode::Takeout);
}

// Slots and use elements share an index. For a Condition element followed by a Deck element,
// condition slot 0 and card slot 1 can light up, while condition slot 1 and card slot 0 stay
// hidden. Elements beyond the number of slots get no row.
void CanvasSkillInfoController::ShowElementRows() {
    const auto* params = skillRecord->SkillParams();
    const auto* elements = params ? params->GetSkillElements(BootCode::Use) : nullptr;
    const size_t count = elements ? elements->size() : 0;
    const auto* data = GameManager::Data();
    auto setSlot = [](IconController* slot, const std::string& icon, const std::string& caption,
                      const std::string& info) {
        slot->gameObject().SetActive(true);
        slot->SetIcon(UiFactory::GetSprite(icon), &caption);
        if (auto* help = slot->gameObject().GetComponent<ButtonInfoController>()) {
            help->Caption = caption;
            help->Info = info;
        }
    };
    for (size_t j = 0; j < ConditionObjects.size(); ++j) {
        IconController* slot = ConditionObjects[j];
        if (!slot) continue;
        // Hiding first means each continue below leaves the slot hidden, which also clears what an
        // earlier card showed there.
        slot->gameObject().SetActive(false);
        if (j >= count || !data) continue;
        const SkillElement& element = (*elements)[j];
        if (element.GetSkillCode() != SkillCode::Condition) continue;
        const auto* condition = data->ConditionData.GetConditionParams(element.Key);
        if (!condition) continue;
        // The owner's computed power is used when there is one, otherwise the element's plain
        // BaseValue.
        const int power = _unitRecord
                              ? SkillDirector::GetSkillPower(*_unitRecord, &element, *skillRecord, false)
                              : element.BaseValue;
        ConditionStatus status(element.Key, power);
        // Such a condition is added to the end of the effect text instead, and its slot stays
        // hidden.
        if (condition->IsInsertInfo()) {
            if (InfoText) InfoText->SetText(InfoText->text() + status.GetInfo(_unitRecord));
            continue;
        }
        setSlot(slot, condition->Icon, condition->GetName(), status.GetInfo(_unitRecord));
    }
    for (size_t j = 0; j < SkillObjects.size(); ++j) {
        IconController* slot = SkillObjects[j];
        if (!slot) continue;
        slot->gameObject().SetActive(false);
        if (j >= count || !data) continue;
        const SkillElement& element = (*elements)[j];
        if (element.GetSkillCode() != SkillCode::Deck || !data->SkillData.GetSkillParams(element.Key))
            continue;
        // A temporary card, built only to read its icon, name, cost and text. It takes its level
        // from the shown card, and the SP in its caption is not worked out for the owner.
        SkillRecord added(element.Key, skillRecord->GetLevel(false), 0, 0);
        setSlot(slot, added.GetIcon(), added.GetName() + ":SP" + std::to_string(added.GetSkillPoint()),
                added.GetInfo(_unitRecord));
    }
}

int CanvasSkillInfoController::LevelMarkCount() const {
    return LevelTransform ? LevelTransform->childCount() : 0;
}

void CanvasSkillInfoController::ButonLevelup() {
    auto* team = GameManager::TeamRecord();
    // UseNpc is tested last, so it is not called when the card or the team is missing. If it
    // returns false, the level stays as it was.
    if (!skillRecord || !team || !team->UseNpc(NpcCode::Levelup)) {
        Play(&SoundManager::PlayErrorSE);
        return;
    }
    if (auto* s = Sound()) s->PlaySE(SECode::Levelup);
    skillRecord->AddLevel(1);
    // Runs after the level change and before the panel goes, so a list rebuilt here reads the new
    // level.
    if (_updateList) _updateList();
    Remove();
}

void CanvasSkillInfoController::ButtonDelete() {
    auto* team = GameManager::TeamRecord();
    auto* hero = GameManager::HeroRecord();
    // The hero is also tested before UseNpc, so the service is not used when there is no deck to
    // remove from.
    if (!skillRecord || !team || !hero || !team->UseNpc(NpcCode::Remove)) {
        Play(&SoundManager::PlayErrorSE);
        return;
    }
    if (auto* s = Sound()) s->PlaySE(SECode::Defeated);
    auto& deck = hero->DeckRecord();
    deck.RemoveSkillList(skillRecord);
    // The deck list joins the skill list and these dungeon cards, so the card has to leave both or
    // it would still be listed after the rebuild. The erase changes nothing when the card is not
    // here.
    auto& dungeon = deck.DungeonDeckCards;
    dungeon.erase(std::remove(dungeon.begin(), dungeon.end(), skillRecord), dungeon.end());
    if (_updateList) _updateList();
    Remove();
}

void CanvasSkillInfoController::ButtonTakeout() {
    if (!skillRecord) return;
    auto* play = GameManager::PlayRecord();
    // The allowance matters only when setting the mark, so a marked card can be unmarked even when
    // GetTakeoutMax is 0. A missing play record counts as no allowance.
    if (!skillRecord->IsTakeout() && (!play || play->GetTakeoutMax() <= 0)) {
        Play(&SoundManager::PlayErrorSE);
        return;
    }
    Play(&SoundManager::PlayTouchSE);
    skillRecord->SetIsTakeout(!skillRecord->IsTakeout());
    if (_updateList) _updateList();
    Remove();
}

// Only closes the panel: the card is untouched and the update callback does not run.
void CanvasSkillInfoController::ButtonChange() {
    Remove();
}

void CanvasSkillInfoController::ButtonClose() {
    Play(&SoundManager::PlayCancelSE);
    Remove();
}

// The common exit of the buttons. It destroys through the dialog when one is set, otherwise the
// panel's own object, and callers do nothing after it.
void CanvasSkillInfoController::Remove() {
    if (_animatedDialog)
        _animatedDialog->Destroy();
    else
        engine::GameObject::Destroy(&gameObject());
}

}  // namespace game
