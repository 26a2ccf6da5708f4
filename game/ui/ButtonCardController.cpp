/*
 * Shows one skill card as a button and handles its presses and its disappearance. SetSkill stores
 * the record and the three callbacks, and ShowSkill then fills the view from that record.
 * ButtonDown, ButtonUp and Update share a press timer that tells a tap from a long press.
 * UseEffect, PutoutEffect and DeckInEffect only set up the departure; Update then fades the card
 * frame by frame until Fade destroys its object.
 */
#include "game/ui/ButtonCardController.h"

#include <algorithm>
#include <string>

#include "BuildConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/SkillParams.h"
#include "game/records/UnitRecord.h"
#include "game/ui/LevelMarks.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {
SDL_Color ToSdl(const Color& c) {
    // Clamps first so the cast cannot overflow, then rounds to nearest: 0.5 gives 127.5 + 0.5 =
    // 128, and 1.2 gives 255.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Moves a laid-out view under another parent at the same place on the screen: the old anchors and
// position meant the old parent's rectangle, and the new one's lies elsewhere.
void MoveKeepingPlace(engine::Transform& view, engine::Transform* parent) {
    auto* self = view.gameObject().GetComponent<engine::RectTransform>();
    auto* to = parent->gameObject().GetComponent<engine::RectTransform>();
    // Has to be read before SetParent, while the rectangle still follows from the old parent.
    const engine::Rect was = self ? self->worldRect() : engine::Rect{};
    view.SetParent(parent);
    // Without two rectangles or a real size there is nothing to convert; the view keeps its new
    // parent but its old layout values.
    if (!self || !to || was.width <= 0 || was.height <= 0) return;
    const engine::CanvasSpace& space = to->space();
    if (space.sx == 0 || space.sy == 0) return;
    const engine::Rect& inside = to->rect();
    const engine::Vector3& offset = view.localPosition;
    // With both anchors on the same corner the size delta is the full size, and the position
    // counts from that corner of the parent.
    self->SetAnchors({0, 0}, {0, 0});
    self->SetSizeDelta({was.width / space.sx, was.height / space.sy});
    // Takes the pivot's screen point back into canvas units, then makes it relative to the
    // parent's corner. With was.x 300, width 100, pivot 0.5, space.ox 50, space.sx 2, inside.x
    // -400 and no offset, x is (300 + 50 - 50) / 2 + 400 = 550.
    self->SetAnchoredPosition(
        {(was.x + self->pivot().x * was.width - space.ox) / space.sx - inside.x - offset.x,
         (was.y + self->pivot().y * was.height - space.oy) / space.sy - inside.y - offset.y});
}
}  // namespace

void ButtonCardController::SetSkill(int buttonNo, UnitRecord* userRecord, SkillRecordPtr record,
                                    PlayAction action1, InfoAction action2, HideAction action3) {
    ButtonNo = buttonNo;
    UserRecord = userRecord;
    SkillRecord = std::move(record);
    buttonAction1 = std::move(action1);
    buttonAction2 = std::move(action2);
    buttonAction3 = std::move(action3);
    // A null record leaves the previous background colour in place.
    if (BackImage && SkillRecord) BackImage->color = ToSdl(SkillRecord->GetCardColor());
}

void ButtonCardController::ShowSkill() {
    if (!SkillRecord) return;
    const SkillRecordPtr& card = SkillRecord;
    if (Icon) Icon->sprite = UiFactory::GetSprite(card->GetIcon());
    if (TypeImage) {
        TypeImage->sprite = UiFactory::GetSprite(card->GetCategoryIcon());
        TypeImage->gameObject().SetActive(TypeImage->sprite != nullptr);
    }
    if (NameText) NameText->SetText(card->GetName());

    int sp = card->GetSkillPoint(), ap = card->GetArrowPoint(), mp = card->GetMaterialPoint();
    // With a user the costs come from SkillDirector for that unit; otherwise the card's own values
    // stand.
    if (UserRecord) {
        sp = SkillDirector::GetSkillPoint(*card, *UserRecord, false);
        ap = SkillDirector::GetArrowPoint(*card, *UserRecord);
        mp = SkillDirector::GetMaterialPoint(*card, *UserRecord);
    }
    if (SkillPointText) SkillPointText->SetText(std::to_string(sp));
    // A card without any cost still shows its 0 here, while one with sp 0 and ap 2 shows just the
    // arrow object.
    Show(SkillPointObject, sp > 0 || (ap == 0 && mp == 0));
    Show(ArrowPointObject, ap > 0);
    if (MateriallPointText) MateriallPointText->SetText(std::to_string(mp));
    Show(MaterialPointObject, mp > 0);

    if (PowerText) {
        // Stays empty without a user, a usable first element or a non-negative power, so SetText
        // also wipes the value of an earlier card.
        std::string power;
        const SkillParams* row = card->SkillParams();
        const SkillElement* element = row ? row->GetFirstElement() : nullptr;
        if (element && element->GetSkillCode() != SkillCode::None && UserRecord) {
            const int v = SkillDirector::GetSkillPower(*UserRecord, element, *card, false);
            if (v >= 0) power = std::to_string(v);
        }
        PowerText->SetText(power);
    }

    ShowLevelMarks(LevelTransform, card->GetLevel(true), LevelMarkPrefab, 12);
    Show(FireAttribute, card->IsGetAttribute(AttributeCode::Fire));
    Show(IceAttribute, card->IsGetAttribute(AttributeCode::Ice));
    Show(EnergyAttribute, card->IsGetAttribute(AttributeCode::Energy));
    Show(WindAttribute, card->IsGetAttribute(AttributeCode::Wind));
    Show(CheckObject, card->IsTakeout());
    if (_orderText) _orderText->SetText(engine::build::IS_DEBUG_BUILD ? std::to_string(card->Order()) : "");
}

void ButtonCardController::ButtonDown() {
    if (_isDeckInEffect) return;
    // In this mode a press only starts the timer, and the release decides what happens; otherwise
    // the action runs at once on the press.
    if (IsAutoHide) {
        isButtonDown = true;
        count = 0;
    } else if (buttonAction1) {
        buttonAction1(SkillRecord, this);
    }
}

void ButtonCardController::ButtonUp() {
    if (_isDeckInEffect) return;
    // A release after the info was shown only hides it; the card is not played.
    if (isInfo && IsAutoHide) {
        if (buttonAction3) buttonAction3();
        isInfo = false;
    } else if (IsAutoHide && isButtonDown && !IsBootSkill) {
        // Set before the callback, so further taps do not play the card again while it remains
        // true.
        IsBootSkill = true;
        if (buttonAction1) buttonAction1(SkillRecord, this);
    }
    isButtonDown = false;
}

void ButtonCardController::DeckInEffect() {
    _isDeckInEffect = true;
    // Update counts this down in seconds before the fade starts; presses are ignored from now on.
    _deckInWait = effectCount;
}

void ButtonCardController::StartRemove(UseCode useCode, UseCode extinction, UseCode consumption) {
    // Set before the code is matched, so a card whose useCode has no effect prefab still fades
    // out.
    _isRemoveEffect = true;
    PrefabCode code;
    if (useCode == extinction)
        code = PrefabCode::ExtinctionEffect;
    else if (useCode == consumption)
        code = PrefabCode::ConsumptionEffect;
    else
        return;
    const DatabaseOperator* data = GameManager::Data();
    PrefabFactory factory = data ? data->PrefabData.GetPrefab(code) : PrefabFactory{};
    if (!factory) return;
    // When called from UseEffect with a UseParent, this is already the new parent.
    engine::Transform* parent = transform().parent();
    engine::GameObject* effect = factory(parent);
    if (!effect) return;
    // The effect takes the card's rectangle in the same parent, so it plays where the card was.
    auto* to = effect->GetComponent<engine::RectTransform>();
    if (to && RectTransform) {
        to->SetAnchorMin(RectTransform->anchorMin());
        to->SetAnchorMax(RectTransform->anchorMax());
        to->SetPivot(RectTransform->pivot());
        to->SetAnchoredPosition(RectTransform->anchoredPosition());
        to->SetSizeDelta(RectTransform->sizeDelta());
    }
}

void ButtonCardController::UseEffect(UseCode useCode) {
    if (_isRemoveEffect) return;
    // Comes before StartRemove, which copies the card's parent and layout to the effect.
    if (UseParent) MoveKeepingPlace(transform(), UseParent);
    StartRemove(useCode, UseCode::Extinction, UseCode::Consumption);
}

void ButtonCardController::PutoutEffect(UseCode useCode) {
    transform().SetAsLastSibling();
    // Here Decay selects the extinction effect and Fade the consumption effect.
    StartRemove(useCode, UseCode::Decay, UseCode::Fade);
}

void ButtonCardController::Fade(float speed) {
    // Scaling by frame time makes the speed a rate per second: from alpha 1 at speed 2 the fade
    // takes half a second.
    const float dt = engine::Time::deltaTime();
    if (CanvasGroup) CanvasGroup->alpha = std::max(0.0f, CanvasGroup->alpha - speed * dt);
    engine::Vector3& scale = transform().localScale;
    scale.x = std::max(0.0f, scale.x - speed * dt);
    scale.y = std::max(0.0f, scale.y - speed * dt);
    // Without a CanvasGroup there is no alpha to wait for, so the object goes on the first call.
    if (!CanvasGroup || CanvasGroup->alpha <= 0) engine::GameObject::Destroy(&gameObject());
}

void ButtonCardController::Update() {
    // Checking isInfo makes the long press fire once per hold, although count stays above the
    // limit.
    if (isButtonDown && IsAutoHide && !isInfo) {
        count += engine::Time::deltaTime();
        if (count >= LONG_PRESS) {
            isInfo = true;
            if (buttonAction2) buttonAction2(SkillRecord, this);
        }
    }
    // Removal wins over the deck effect, so a card flagged for both fades at removeSpeed without
    // waiting.
    if (_isRemoveEffect) {
        Fade(removeSpeed);
    } else if (_isDeckInEffect) {
        if (_deckInWait > 0)
            _deckInWait -= engine::Time::deltaTime();
        else
            Fade(effectSpeed);
    }
}

}  // namespace game
