#include "game/battle/MonsterShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WorldRenderer.h"

namespace game {

void MonsterShake::Awake() {
    if (!Renderer) Renderer = gameObject().GetComponent<engine::WorldRenderer>();
    if (Renderer) _originalColor = Renderer->color;
}

void MonsterShake::Damage() {
    StartRoutine(Shake());
}

engine::Routine MonsterShake::Shake() {
    const engine::Vector3 origin = transform().localPosition;
    const SDL_Color colour = Renderer ? Renderer->color : _originalColor;
    float elapsed = 0;
    while (elapsed < shakeDuration) {
        const float a = engine::Random::Range(-shakeMagnitude, shakeMagnitude);
        const float b = engine::Random::Range(-shakeMagnitude, shakeMagnitude);
        transform().localPosition = origin + engine::Vector3{a, b, 0};
        if (Renderer) {
            if (elapsed < flashDuration)
                Renderer->color = {255, 0, 0, colour.a};
            else if (elapsed < 2 * flashDuration)
                Renderer->color = colour;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    transform().localPosition = origin;
    if (Renderer) Renderer->color = colour;
}

}  // namespace game
