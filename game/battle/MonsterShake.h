#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WorldRenderer;
}

namespace game {

/// The hit of a picture: it jitters for a moment and flashes red, then returns to where it was.
class MonsterShake : public engine::Component {
  public:
    /// Finds the picture's renderer and remembers its colour.
    void Awake() override;
    /// Starts one shake; overlapping shakes each restore what they found.
    void Damage();

    float shakeDuration = 0.5f;
    float shakeMagnitude = 0.1f;
    float flashDuration = 0.1f;
    engine::WorldRenderer* Renderer = nullptr;

  private:
    engine::Routine Shake();

    SDL_Color _originalColor{255, 255, 255, 255};
};

}  // namespace game
