/*
 * Plays the gained-card effect as a chain of stages on a canvas. AddCard fills the card, puts the
 * glow on it and arms the first stage; Update then works through the wait, the shrinking of the
 * card and the flight of the glow, with one stage flag set at a time. Positions go through one
 * pair of helpers in scene units, so the speeds mean the same with or without a RectTransform.
 * Awake publishes the component in Instance and OnDestroy withdraws it.
 */
#include "game/battle/CanvasCardEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/audio_ads/SoundManager.h"
#include "game/ui/ButtonCardController.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
// The effect lives on a canvas: positions are the anchored positions of siblings under one parent,
// measured in scene units of PIXELS_PER_UNIT canvas pixels so the speeds keep their meaning.
constexpr float PIXELS_PER_UNIT = 100;

engine::Vector3 PositionOf(engine::GameObject& object) {
    // An anchored x of 250 pixels reads as 2.5 units; an object without a RectTransform is taken
    // to be in scene units already.
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        return {rect->anchoredPosition().x / PIXELS_PER_UNIT, rect->anchoredPosition().y / PIXELS_PER_UNIT,
                0};
    return object.transform().localPosition;
}

void Place(engine::GameObject& object, engine::Vector3 position) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({position.x * PIXELS_PER_UNIT, position.y * PIXELS_PER_UNIT});
    else
        object.transform().localPosition = position;
}
}  // namespace

CanvasCardEffect* CanvasCardEffect::Instance = nullptr;

void CanvasCardEffect::Awake() {
    Instance = this;
}

void CanvasCardEffect::OnDestroy() {
    // A newer effect may have registered itself before this one is destroyed, and it must stay
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void CanvasCardEffect::AddCard(const SkillRecordPtr& skillRecord) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SECode::GetSkill);
    if (CardController) {
        CardController->SetSkill(0, GameManager::HeroRecord(), skillRecord, nullptr, nullptr, nullptr);
        CardController->ShowSkill();
        CardController->transform().localScale = engine::Vector3::One();
        CardController->gameObject().SetActive(true);
    }
    if (SkillEffect && CardController) {
        Place(*SkillEffect, PositionOf(CardController->gameObject()));
        SkillEffect->transform().localScale = engine::Vector3::One();
        SkillEffect->SetActive(true);
    }
    // Every stage flag is written, so a call in the middle of a running effect starts again from
    // the wait.
    _wait = WAIT;
    _isWaiting = true;
    _isCardStage = false;
    _isFlight = false;
}

void CanvasCardEffect::Update() {
    const float dt = engine::Time::deltaTime();
    if (_isWaiting) {
        _wait -= dt;
        if (_wait > 0) return;
        _isWaiting = false;
        _isCardStage = true;
    }
    if (_isCardStage) {
        // Without a card there is nothing to shrink, and the flight begins in the next frame.
        if (!CardController) {
            _isCardStage = false;
            _isFlight = true;
            return;
        }
        engine::Vector3& scale = CardController->transform().localScale;
        // From full size at SCALE_SPEED 3 the card is gone after about a third of a second.
        scale = scale - engine::Vector3{SCALE_SPEED * dt, SCALE_SPEED * dt, SCALE_SPEED * dt};
        if (scale.x <= 0) {
            scale = {0, 0, 0};
            CardController->gameObject().SetActive(false);
            _isCardStage = false;
            _isFlight = true;
        }
        return;
    }
    if (!_isFlight) return;
    // Ending the flight here keeps IsPlaying from staying true when either end of the path is not
    // set.
    if (!SkillEffect || !SkillButtonObject) {
        _isFlight = false;
        return;
    }
    engine::Transform& glow = SkillEffect->transform();
    const engine::Vector3 from = PositionOf(*SkillEffect);
    const engine::Vector3 to = PositionOf(*SkillButtonObject);
    const engine::Vector3 delta = to - from;
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const float step = MOVE_SPEED * dt;
    // Within one step of the button the glow lands exactly on it, which also keeps a distance of 0
    // out of the division. A frame of 0.02 s gives a step of 0.2 units, or 20 canvas pixels.
    Place(*SkillEffect, distance <= step ? to : from + delta * (step / distance));
    engine::Vector3& scale = glow.localScale;
    if (scale.x > 0) scale = scale - engine::Vector3{EFFECT_SPEED * dt, EFFECT_SPEED * dt, EFFECT_SPEED * dt};
    // The glow can shrink to nothing before it arrives; the flight still ends by distance, not by
    // scale.
    if (scale.x <= 0) scale = {0, 0, 0};
    if (distance <= step) {
        SkillEffect->SetActive(false);
        _isFlight = false;
    }
}

}  // namespace game
