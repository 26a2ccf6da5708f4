#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

/// Damage feedback of a window: it shakes on noise for a moment and its picture flashes red.
class UIShake : public engine::Component {
  public:
    engine::GameObject* uiObject = nullptr;
    engine::Image* uiImage = nullptr;
    float shakeStrength = 0.1f;
    float shakeDuration = 0.5f;
    float flashDuration = 0.5f;

    /// Starts a shake; ignored while one runs.
    void Damage();
    bool IsShaking() const { return isShaking; }

    void Start() override;
    void Update() override;

  private:
    bool isShaking = false;
    double startTime = 0;
    engine::Vector3 originalPosition{};
    engine::Vector3 originalRotation{};
    SDL_Color originalColor{255, 255, 255, 255};
    bool _remembered = false;
};

}  // namespace game
