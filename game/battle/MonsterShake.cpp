/*
 * Jitters a picture and flashes it red when it is hit, as a routine spread over several frames.
 * Damage notes the resting place and colour when no shake is running and then starts Shake.
 * Overlapping shakes share that rest state and one counter, and the last to finish puts the
 * picture back.
 */
#include "game/battle/MonsterShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WorldRenderer.h"

namespace game {

void MonsterShake::Awake() {
    if (!Renderer) Renderer = gameObject().GetComponent<engine::WorldRenderer>();
}

void MonsterShake::Damage() {
    if (_shakes == 0) {
        _restPosition = transform().localPosition;
        if (Renderer) _restColor = Renderer->color;
    }
    StartRoutine(Shake());
}

engine::Routine MonsterShake::Shake() {
    ++_shakes;
    float elapsed = 0;
    while (elapsed < shakeDuration) {
        const float a = engine::Random::Range(-shakeMagnitude, shakeMagnitude);
        const float b = engine::Random::Range(-shakeMagnitude, shakeMagnitude);
        transform().localPosition = _restPosition + engine::Vector3{a, b, 0};
        if (Renderer) {
            // With the default durations the picture is red up to 0.1 s, gets its resting colour
            // back until 0.2 s, and only jitters after that.
            if (elapsed < flashDuration)
                Renderer->color = {255, 0, 0, _restColor.a};
            else if (elapsed < 2 * flashDuration)
                Renderer->color = _restColor;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    --_shakes;
    // An earlier shake ending while a later one still flashes leaves the picture to the later one.
    if (_shakes > 0) co_return;
    transform().localPosition = _restPosition;
    if (Renderer) Renderer->color = _restColor;
}

}  // namespace game
