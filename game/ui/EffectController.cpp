/*
 * Runs two countdowns side by side: effectTime removes the whole object and textTimer hides only
 * the text, fading it first. Start plays the sound and hands the movement to the rigid body, so
 * Update deals with time and opacity alone. Both SetText forms pass through ApplyText, and opacity
 * is written in ApplyAlpha for whichever of the two text components is set.
 */
#include "game/ui/EffectController.h"

#include <algorithm>

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio_ads/SoundManager.h"

namespace game {

void EffectController::Start() {
    // Remembered so that a text shown for less than TEXT_FADE fades over its whole life: a timer
    // of 0.1 gives a fade of 0.1, not 0.2.
    _textTimerStart = textTimer;
    if (AudioClip)
        if (auto* sound = Sound()) sound->PlaySE(AudioClip);
    if (!Rig) return;
    if (_effectAction == EffectAction::Drop) {
        Rig->gravityScale = 1;
        Rig->AddForce({engine::Random::Range(-0.5f, 0.5f), 2.0f}, engine::ForceMode2D::Impulse);
    } else if (_effectAction == EffectAction::Up) {
        Rig->gravityScale = 0;
        Rig->velocity = {0, 1};
    }
}

void EffectController::Update() {
    const float dt = engine::Time::deltaTime();
    effectTime -= dt;
    textTimer -= dt;
    if (effectTime <= 0) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (!_textShown) return;
    if (textTimer <= 0) {
        _textShown = false;
        ApplyAlpha(0);
        // A text on the effect's own object stays transparent: hiding that object would stop the
        // countdown that removes it.
        if (EffectText && &EffectText->gameObject() != &gameObject())
            EffectText->gameObject().SetActive(false);
        if (PanelText && &PanelText->gameObject() != &gameObject()) PanelText->gameObject().SetActive(false);
        return;
    }
    // The number fades during its last moment rather than blinking out.
    const float fade = std::min(TEXT_FADE, _textTimerStart);
    // With a fade of 0.2 and 0.05 seconds left the opacity is 0.25, stored as byte 64. The check
    // on fade avoids dividing by zero when the timer started at 0.
    if (fade > 0 && textTimer < fade) ApplyAlpha(textTimer / fade);
}

void EffectController::SetText(int value, SDL_Color colour) {
    if (value <= 0) return;
    ApplyText(std::to_string(value), &colour);
}

void EffectController::SetText(const std::string& text) {
    ApplyText(text, nullptr);
}

void EffectController::ApplyText(const std::string& text, const SDL_Color* colour) {
    if (EffectText) {
        EffectText->SetText(text);
        if (colour) EffectText->color = *colour;
    }
    if (PanelText) {
        PanelText->SetText(text);
        if (colour) PanelText->color = *colour;
    }
    // The colour just assigned brings its own alpha, so the current opacity is put back over it;
    // otherwise a text changed in mid-fade would jump to the colour's alpha.
    ApplyAlpha(_textAlpha);
}

void EffectController::ApplyAlpha(float alpha) {
    _textAlpha = std::clamp(alpha, 0.0f, 1.0f);
    const auto a = static_cast<Uint8>(_textAlpha * 255.0f + 0.5f);
    if (EffectText) EffectText->color.a = a;
    if (PanelText) PanelText->color.a = a;
}

}  // namespace game
