#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/GameCodes.h"

namespace engine {
class Animator;
}

namespace game {

/// The curtain over a scene change: plays the closing animation of a mode and calls the
/// completion action once when it has finished.
class AnimatedTransition : public engine::Component {
  public:
    /// Hashes of the animator flags "IsTransition", "IsTitleStart" and "IsEncount".
    static int32_t ParamIsNormal();
    static int32_t ParamIsTitle();
    static int32_t ParamIsEncount();
    /// Seconds waited after the "Encount" state before the action runs.
    static constexpr float ENCOUNT_EXTRA_WAIT = 1.0f;

    engine::Animator* _animator = nullptr;
    int _layer = 0;
    /// True while waiting for the curtain state to finish.
    bool IsTransition = false;

    /// Closes the curtain in `mode` and then calls `onCompleted`; ignored while a curtain runs or
    /// for an unknown mode.
    void Transition(std::function<void()> onCompleted, TransitionMode mode);

  private:
    bool StateFinished(const std::string& state) const;
    engine::Routine WaitState(std::string state, float extraWait, std::function<void()> onCompleted);
};

}  // namespace game
