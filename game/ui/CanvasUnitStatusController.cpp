/*
 * Keeps a unit's status panel in step with the records. SetStatus binds a unit and sets shown and
 * target values together, UpdateStatus later moves only the targets, and Update walks the shown
 * values towards them frame by frame. Life, experience, conditions and points come from the bound
 * unit, money and food from the team, and the bag, equipment and spec values from the hero. The
 * private Show methods that read the bound unit without a check rely on UpdateStatus having
 * returned early when there is none.
 */
#include "game/ui/CanvasUnitStatusController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"
#include "game/battle/SkillDirector.h"
#include "game/battle/SkillStatus.h"
#include "game/core/GameManager.h"
#include "game/records/GameRecord.h"
#include "game/core/InfoManager.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonParams.h"
#include "game/data/NamedContent.h"
#include "game/data/PrefabData.h"
#include "game/data/SkillParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/ButtonInfoController.h"
#include "game/ui/CanvasSkillListController.h"
#include "game/ui/EffectController.h"
#include "game/ui/IconConditionController.h"
#include "game/ui/IconController.h"
#include "game/ui/IconNextSkillController.h"
#include "game/ui/StatusPrefabs.h"
#include "game/ui/UiFactory.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiPrefabs.h"

namespace game {

namespace {
std::string Pair(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color RED{255, 0, 0, 255};
// Only the right-hand number of the arrow label; the points themselves are not limited by it here.
constexpr int ARROW_POINT_MAX = 2;
}  // namespace

// Moves by a tenth of the remaining gap, rounded up, so a count starts fast and slows down. From 0
// to 25 the steps are 3, 3, 2 and so on. Rounding up keeps the step at 1 or more, so the target is
// reached, and it cannot exceed the gap, so the value never overshoots.
void CanvasUnitStatusController::Step(int& shown, int target) {
    if (shown == target) return;
    const int step = static_cast<int>(std::ceil(std::abs(target - shown) / 10.0f));
    shown += target > shown ? step : -step;
}

// A null record unbinds the panel and leaves the elements as they were drawn.
void CanvasUnitStatusController::SetStatus(UnitRecord* record) {
    unitRecord = record;
    if (!unitRecord) return;
    if (FaceImage)
        if (auto* data = GameManager::Data())
            if (const auto* job = data->JobData.GetJobParams(unitRecord->JobCode()))
                FaceImage->sprite = UiFactory::GetSprite(job->Icon);
    // Target and shown value are set together, so Update finds no gap and nothing counts up from
    // the previous unit's numbers.
    HpTarget = HpDisplay = unitRecord->GetLP();
    ShowLife();
    if (ExpText) {
        auto level = unitRecord->GetLevelStatus();
        // Entry 0 is the level, 1 the experience gained and 2 the experience needed; a shorter
        // list leaves the experience as it was.
        if (level.size() >= 3) {
            ExpTarget = ExpDisplay = level[1];
            _expNeed = level[2];
            ShowExp();
        }
    }
    if (auto* team = GameManager::TeamRecord()) {
        // Setting the money and food targets here also gives UpdateStatus its base for comparison,
        // so the first refresh does not float the whole purse as a gain.
        MoneyTarget = MoneyDisplay = team->GetMoney();
        FoodTarget = FoodDisplay = std::max(0, team->GetFood());
    }
    ShowMoney();
    ShowFood();
    ShowProgress();
}

void CanvasUnitStatusController::UpdateStatus() {
    if (!unitRecord) return;
    auto level = unitRecord->GetLevelStatus();
    if (LevelText && !level.empty()) LevelText->SetText("Lv" + std::to_string(level[0]));
    // Drawn even when life is unchanged, because the maximum may have moved and Update redraws
    // only while the number is counting.
    ShowLife();
    HpTarget = unitRecord->GetLP();
    if (level.size() >= 3) {
        ExpTarget = level[1];
        _expNeed = level[2];
    }
    if (auto* team = GameManager::TeamRecord()) {
        const int money = team->GetMoney();
        // The change is measured from the old target, not from the number on display, so it must
        // be taken before the target is overwritten. With a target of 50, 42 on display and 60 now
        // owned, the effect reads +10, not +18.
        if (money != MoneyTarget && MoneyEffect) MoneyEffectObject = ShowChange(MoneyEffect, money - MoneyTarget);
        MoneyTarget = money;
        ShowProgress();
        // Negative food counts as 0, so falling from 0 to -3 shows no loss.
        const int food = std::max(0, team->GetFood());
        if (food != FoodTarget && FoodEffect) FoodEffectObject = ShowChange(FoodEffect, food - FoodTarget);
        FoodTarget = food;
    }
    // Called after the new target is set because the colour depends on it, while the number itself
    // goes on counting in Update.
    ShowFood();
    ShowConditions();
    ShowNextSkill();
    ShowItems();
    ShowEquipment();
    ShowSpecs();
    const int guard = unitRecord->GetStance(StanceCode::Guard);
    if (GuardText) GuardText->SetText(std::to_string(guard));
    if (GuardObject) GuardObject->SetActive(guard > 0);
    ShowPoints();
    // Saving comes last, so each refresh with a bound unit also writes the game.
    if (GameManager::Instance) GameManager::Instance->AutoSave();
}

// Builds a floating label under the anchor. The sign picks the prefix, ink and direction, and the
// number is printed without its own sign, so -5 becomes "-" followed by 5. Callers pass a change
// other than zero; zero would be drawn as a loss.
engine::GameObject* CanvasUnitStatusController::ShowChange(engine::Transform* anchor, int change) {
    const char* P = "status";
    const bool gain = change > 0;
    engine::GameObject* effect = UiFactory::Stretch(gain ? "Gain" : "Loss", anchor);
    std::string label(gain ? "+" : "-");
    label += std::to_string(std::abs(change));
    auto* text = UiFactory::Label("Text", &effect->transform(), label,
                                  static_cast<int>(UiLayout::Number(P, "changeFontSize", 20)),
                                  gain ? UiLayout::Colour(P, "gainInk", {140, 255, 140, 255})
                                       : UiLayout::Colour(P, "lossInk", {255, 110, 100, 255}),
                                  engine::TextAnchor::MiddleRight);
    auto* controller = effect->AddComponent<EffectController>();
    controller->PanelText = text;
    controller->effectTime = UiLayout::Number(P, "changeSeconds", 1.0f);
    // The timer starts at the full effect time, so both values have to come from the same layout
    // number.
    controller->textTimer = controller->effectTime;
    // The body moves in canvas pixels, so the panel gives it its own speed rather than the 3D
    // numbers' rise of one unit a second.
    auto* body = effect->AddComponent<engine::Rigidbody2D>();
    // Without gravity the label keeps the constant speed set below: upwards for a positive value,
    // downwards for a negative one.
    body->gravityScale = 0;
    body->velocity = {0, UiLayout::Number(P, gain ? "gainSpeed" : "lossSpeed", gain ? 12.0f : -12.0f)};
    controller->Rig = body;
    return effect;
}

// A panel with no bound unit is hidden as well.
void CanvasUnitStatusController::ShowStatus() {
    gameObject().SetActive(unitRecord && unitRecord->GetLP() > 0);
}

void CanvasUnitStatusController::ButtonConfig() {
    if (auto* s = Sound()) s->PlayTouchSE();
    const auto* data = GameManager::Data();
    // The panel built in code stands in when there is no game data or the lookup yields no
    // factory.
    PrefabFactory factory = data ? PrefabData::GetTemplate(data->PrefabData.ConfigPrefab) : PrefabFactory();
    if (factory)
        factory(nullptr);
    else
        CreateConfigPanel(nullptr);
}

namespace {
// Opens the list from its template, or builds it when there is none. The result is null when no
// object was made or it carries no list controller, so each caller checks it before choosing which
// cards to show.
CanvasSkillListController* OpenSkillList() {
    const auto* data = GameManager::Data();
    PrefabFactory factory =
        data ? PrefabData::GetTemplate(data->PrefabData.SkillListPrefab) : PrefabFactory();
    engine::GameObject* list = factory ? factory(nullptr) : CreateSkillList(nullptr);
    return list ? list->GetComponent<CanvasSkillListController>() : nullptr;
}
}  // namespace

void CanvasUnitStatusController::ButtonSkill() {
    if (auto* s = Sound()) s->PlayTouchSE();
    if (auto* list = OpenSkillList()) list->ShowDeckOriginal(SkillInfoMode::Check, nullptr);
}

void CanvasUnitStatusController::ButtonSkillInDungeon() {
    if (auto* list = OpenSkillList()) list->ShowDeckOriginalInDungeon();
}

void CanvasUnitStatusController::ButtonSkillInBattle() {
    if (auto* list = OpenSkillList()) list->ShowDeck();
}

// Reads the hero's bag whichever unit the panel is bound to. Icon positions are bag slot numbers,
// the same numbers ButtonUse takes.
void CanvasUnitStatusController::ShowItems() {
    UnitRecord* hero = GameManager::HeroRecord();
    if (!hero) return;
    const int max = hero->GetMaxItemNum();
    const auto items = hero->GetItemList();
    if (ItemNumText) ItemNumText->SetText(Pair(static_cast<int>(items.size()), max));
    for (size_t no = 0; no < ItemIcons.size(); ++no) {
        IconController* icon = ItemIcons[no];
        if (!icon) continue;
        SkillRecordPtr item = hero->GetItem(static_cast<int>(no));
        // A slot shows while it lies within the capacity or still holds an item. With a capacity
        // of 3, slots 0 to 2 show even when empty, and slot 3 shows only if something is in it.
        icon->gameObject().SetActive(static_cast<int>(no) < max || item != nullptr);
        auto* help = icon->gameObject().GetComponent<ButtonInfoController>();
        if (item) {
            const std::string name = item->GetName();
            icon->SetIcon(UiFactory::GetSprite(item->GetIcon()), &name);
            if (help) {
                help->Caption = name;
                help->Info = item->GetInfo(hero);
            }
        } else {
            // An emptied slot keeps its icon object, so picture, caption and help text are all
            // reset; otherwise the previous item would still be described there.
            const std::string none;
            const auto* data = GameManager::Data();
            if (icon->IconImage)
                icon->IconImage->sprite =
                    UiFactory::GetSprite(data ? data->SpriteData.GetSolidColor() : "ui_solid");
            if (icon->CaptionText) icon->CaptionText->SetText(none);
            if (help) help->Caption = help->Info = none;
        }
    }
}

void CanvasUnitStatusController::ShowEquipment() {
    UnitRecord* hero = GameManager::HeroRecord();
    if (!hero || !equipmentTransform) return;
    const auto list = hero->EquipmentRecord().GetEquipmentList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        // Icons are created only when the list outgrows those made by earlier refreshes; the
        // others are refilled in place.
        if (i >= EquipmentIcons.size())
            EquipmentIcons.push_back(CreateEquipmentIcon(equipmentTransform)->GetComponent<IconController>());
        IconController* icon = EquipmentIcons[i];
        const auto* params = list[i]->EquipmentParams();
        icon->_iconID = list[i]->EquipmentCode;
        if (!params) continue;
        icon->SetIcon(UiFactory::GetSprite(params->Icon));
        if (auto* help = icon->gameObject().GetComponent<ButtonInfoController>()) {
            help->ButtonID = params->ID;
            help->Caption = params->GetName();
            help->Info = params->GetInfo(list[i]->Level);
            help->IsAutoHide = true;
        }
    }
}

void CanvasUnitStatusController::ShowSpecs() {
    if (!SpecObject) return;
    // The difficulty belongs to the save, not to the hero: it is shown even before a run has one.
    const int difficulty = GameManager::GameRecord() ? GameManager::GameRecord()->SelectDifficulty : 0;
    // Each icon's position stands for a difficulty value, so the order of this list must match
    // those values.
    for (size_t i = 0; i < difficultyIcons.size(); ++i)
        if (difficultyIcons[i]) difficultyIcons[i]->SetActive(static_cast<int>(i) == difficulty);
    UnitRecord* hero = GameManager::HeroRecord();
    const auto* data = GameManager::Data();
    if (!hero || !data) return;
    // The job text follows the bound unit, while the spec values below are the hero's.
    if (const auto* job = data->JobData.GetJobParams(unitRecord->JobCode())) {
        if (jobText) jobText->SetText(job->GetName());
        if (infoText) infoText->SetText(job->GetInfo());
    }
    // The position in the list is the spec number handed to GetSpec, so reordering the texts would
    // put values under the wrong labels.
    for (size_t i = 0; i < SpecTexts.size(); ++i)
        if (SpecTexts[i]) SpecTexts[i]->SetText(std::to_string(hero->GetSpec(static_cast<int>(i))));
}

void CanvasUnitStatusController::ButtonSpecWindow(bool isShow) {
    if (SpecObject) SpecObject->SetActive(isShow);
}

void CanvasUnitStatusController::BootEffectEquipment(const std::string& equipmentCode) {
    for (IconController* icon : EquipmentIcons)
        if (icon && icon->IconID() == equipmentCode) {
            // Stops at the first match, so two copies of the same equipment flash one icon.
            icon->SetEmphasis();
            return;
        }
}

void CanvasUnitStatusController::ButtonUse(int no) {
    // While the info manager has buttons switched off, the tap is dropped without even an error
    // sound.
    if (InfoManager::instance && !InfoManager::instance->IsButton) return;
    UnitRecord* hero = GameManager::HeroRecord();
    SkillRecordPtr item = hero ? hero->GetItem(no) : nullptr;
    if (!item || !SkillDirector::Instance) {
        if (auto* s = Sound()) s->PlayErrorSE();
        return;
    }
    // The item is handed over with a callback that takes it out of the bag only on Finish; any
    // other result leaves it there and plays the error sound. The callback holds the hero and the
    // slot number, not this panel, so the hero must still exist and the slot must still hold the
    // same item when it runs.
    SkillDirector::Instance->SetSkill(
        SkillStatus(item, BootCode::Use, hero, nullptr, [hero, no](SkillResultCode r) {
            if (r != SkillResultCode::Finish) {
                if (auto* s = Sound()) s->PlayErrorSE();
                return;
            }
            hero->DeleteItem(no);
            if (GameManager::Instance && GameManager::Instance->Director)
                GameManager::Instance->Director->UpdataStatus();
        }));
}

void CanvasUnitStatusController::ButtonBag() {
    if (auto* s = Sound()) s->PlayTouchSE();
    if (BagWindowObject) BagWindowObject->SetActive(true);
}

void CanvasUnitStatusController::ButtonCloseBag() {
    if (auto* s = Sound()) s->PlayCancelSE();
    if (BagWindowObject) BagWindowObject->SetActive(false);
}

// Shows the skill the unit will use next and hides the icon when there is none.
void CanvasUnitStatusController::ShowNextSkill() {
    if (!NextSkill) return;
    SkillRecordPtr next = unitRecord->GetNextSkill(false);
    NextSkill->gameObject().SetActive(next != nullptr);
    if (!next) return;
    if (NextSkill->IconImage) NextSkill->IconImage->sprite = UiFactory::GetSprite(next->GetIcon());
    std::string power;
    const auto* params = next->SkillParams();
    if (const SkillElement* element = params ? params->GetFirstElement() : nullptr) {
        const int value = SkillDirector::GetSkillPower(*unitRecord, element, *next, false);
        // A power below 1 leaves the label blank instead of printing 0, as does a skill without a
        // first element.
        if (value >= 1) power = std::to_string(value);
    }
    if (NextSkill->InfoText) NextSkill->InfoText->SetText(power);
    NextSkill->SetSkillRecord(next, unitRecord);
}

// Each value takes one step a frame and is redrawn only while it differs from its target, so an
// idle panel does no text work.
void CanvasUnitStatusController::Update() {
    if (HpDisplay != HpTarget) {
        Step(HpDisplay, HpTarget);
        ShowLife();
    }
    if (ExpDisplay != ExpTarget) {
        Step(ExpDisplay, ExpTarget);
        ShowExp();
    }
    if (MoneyDisplay != MoneyTarget) {
        Step(MoneyDisplay, MoneyTarget);
        ShowMoney();
    }
    if (FoodDisplay != FoodTarget) {
        Step(FoodDisplay, FoodTarget);
        ShowFood();
    }
}

void CanvasUnitStatusController::ShowLife() {
    if (!unitRecord) return;
    // Kept at 1 or more because the bar divides by it. The clamp below holds the bar at full when
    // life exceeds the maximum, though the text still shows the real numbers.
    _maxLP = std::max(1, unitRecord->GetMaxLP());
    if (HPText) HPText->SetText(Pair(HpDisplay, _maxLP));
    if (HPBar) HPBar->fillAmount = std::clamp(static_cast<float>(HpDisplay) / _maxLP, 0.0f, 1.0f);
}

void CanvasUnitStatusController::ShowExp() {
    if (ExpText) ExpText->SetText(Pair(ExpDisplay, _expNeed));
    // Skipped when no experience is needed, which avoids a division by zero and leaves the bar as
    // it was.
    if (ExpBar && _expNeed > 0)
        ExpBar->fillAmount = std::clamp(static_cast<float>(ExpDisplay) / _expNeed, 0.0f, 1.0f);
}

void CanvasUnitStatusController::ShowMoney() {
    if (MoneyText) MoneyText->SetText(std::to_string(MoneyDisplay));
}

void CanvasUnitStatusController::ShowFood() {
    if (FoodText) {
        FoodText->SetText(std::to_string(FoodDisplay));
        // The colour follows the target, so the number turns red as soon as food runs out, even
        // while it is still counting down to 0.
        FoodText->color = FoodTarget > 0 ? WHITE : RED;
    }
}

void CanvasUnitStatusController::ShowProgress() {
    if (!ProgressText) return;
    auto* dungeon = GameManager::DungeonRecord();
    auto* team = GameManager::TeamRecord();
    const auto* params = dungeon ? dungeon->GetDungeonParams() : nullptr;
    if (!params || !team) return;
    // Progress is held between 0 and the floor count: 12 in a dungeon of 10 floors reads 10/10.
    // The floor count must not be negative, since std::clamp needs ordered bounds.
    ProgressText->SetText(Pair(std::clamp(team->GetProgress(), 0, params->FloorNum), params->FloorNum));
}

void CanvasUnitStatusController::ShowConditions() {
    if (!ConditionLayout) return;
    // Taken out of the layout at once: removal itself waits for the end of the frame.
    const auto old = ConditionLayout->children();
    // Walks a copy of the child list, because detaching a child changes the layout's own list.
    for (auto* child : old) {
        child->SetParent(nullptr);
        engine::GameObject::Destroy(&child->gameObject());
    }
    auto add = [this](const ConditionStatus& status) {
        engine::GameObject* icon = CreateConditionIcon(ConditionLayout);
        icon->GetComponent<IconConditionController>()->SetCondition(status, unitRecord);
    };
    const int charge = unitRecord->GetStance(StanceCode::Charge);
    // Charge is a stance, not an entry in the condition record, so it is wrapped as a condition
    // here and comes first in the row.
    if (charge > 0) add(ConditionStatus(std::string(NamedContent::ChargeCondition), charge));
    for (const auto& status : unitRecord->ConditionRecord().ConditionStatuses) {
        if (!status) continue;
        const auto* params = status->ConditionParams();
        // Conditions with no parameters or no icon name stay in effect without being drawn.
        if (params && !params->Icon.empty()) add(*status);
    }
}

void CanvasUnitStatusController::ShowPoints() {
    if (SkillPointText) SkillPointText->SetText(std::to_string(unitRecord->GetPoint(PointCode::SkillPoint)));
    if (ArrowPointText)
        ArrowPointText->SetText(Pair(unitRecord->GetPoint(PointCode::ArrowPoint), ARROW_POINT_MAX));
    if (MaterialPointText)
        MaterialPointText->SetText(std::to_string(unitRecord->GetPoint(PointCode::MaterialPoint)));
    auto& deck = unitRecord->DeckRecord();
    // Arrow and material counters appear only when the deck has a use for those points, whatever
    // amount the unit holds.
    if (ArrowObject) ArrowObject->SetActive(deck.IsNeedPoint(PointCode::ArrowPoint));
    if (MaterialObject) MaterialObject->SetActive(deck.IsNeedPoint(PointCode::MaterialPoint));
}

}  // namespace game
