/*
 * Shakes an object and tints an image after a hit. Start remembers the resting position, rotation
 * and colour, Damage starts the clock, and Update works out each frame from the time passed since
 * then.
 */
#include "game/ui/UIShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void UIShake::Start() {
    if (uiObject) {
        originalPosition = uiObject->transform().localPosition;
        originalRotation = uiObject->transform().localEulerAngles;
    }
    if (uiImage) originalColor = uiImage->color;
    _remembered = true;
}

void UIShake::Damage() {
    if (isShaking) return;
    // A hit may come before Start has run; without the remembered pose, the shake would move the
    // object around zero.
    if (!_remembered) Start();
    isShaking = true;
    startTime = engine::Time::time();
}

void UIShake::Update() {
    if (!isShaking) return;
    const float t = static_cast<float>(engine::Time::time() - startTime);
    if (t < shakeDuration) {
        if (uiObject) {
            const float s = shakeStrength;
            auto& tr = uiObject->transform();
            // Offsets are added to the resting pose, not the current one, so they never build up.
            // Noise from 0 to 1 less 0.5 swings both ways: a strength of 0.1 turns the object by
            // up to 18 degrees.
            tr.localPosition = {originalPosition.x + (engine::Random::PerlinNoise(10 * t, 0) - 0.5f) * s,
                                originalPosition.y + (engine::Random::PerlinNoise(0, 10 * t) - 0.5f) * s,
                                originalPosition.z};
            tr.localEulerAngles = {
                originalRotation.x, originalRotation.y,
                originalRotation.z + (engine::Random::PerlinNoise(10 * t, 10 * t) - 0.5f) * s * 360};
        }
    } else {
        isShaking = false;
        if (uiObject) {
            uiObject->transform().localPosition = originalPosition;
            uiObject->transform().localEulerAngles = originalRotation;
        }
    }
    if (!uiImage) return;
    if (t < flashDuration)
        uiImage->color = {255, 0, 0, originalColor.a};
    else if (t < 2 * flashDuration)
        uiImage->color = originalColor;
}

}  // namespace game
