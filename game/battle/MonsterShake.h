#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"

namespace engine {
class WorldRenderer;
}

namespace game {

/// The hit of a picture: it jitters for a moment and flashes red, then returns to where it rested.
class MonsterShake : public engine::Component {
  public:
    /// Finds the picture's renderer.
    void Awake() override;
    /// Routines end with the object's deactivation, so nothing shakes once it is back.
    void OnEnable() override { _shakes = 0; }
    /// Starts one shake; a shake that starts while others run shakes about the same resting place.
    void Damage();

    float shakeDuration = 0.5f;
    float shakeMagnitude = 0.1f;
    float flashDuration = 0.1f;
    engine::WorldRenderer* Renderer = nullptr;

  private:
    engine::Routine Shake();

    // Taken when no shake runs, so a hit during another's flash never takes the red for the rest.
    engine::Vector3 _restPosition{};
    SDL_Color _restColor{255, 255, 255, 255};
    int _shakes = 0;
};

}  // namespace game
