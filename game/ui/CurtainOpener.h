#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class AnimatedTransition;

/// Carries a closed curtain into the next scene and lifts it there, then removes it; a curtain whose
/// scene change never comes lifts itself after a moment so the player is never left in the dark.
class CurtainOpener : public engine::Component {
  public:
    /// Seconds a closed curtain waits for the new scene before it lifts anyway.
    static constexpr float GIVE_UP = 2.0f;

    AnimatedTransition* _transition = nullptr;
    engine::Animator* _animator = nullptr;

    void Start() override;
    void Update() override;
    bool IsOpening() const { return _opening; }

  private:
    std::string _scene;
    bool _closed = false;
    bool _opening = false;
    float _waited = 0;
};

}  // namespace game
