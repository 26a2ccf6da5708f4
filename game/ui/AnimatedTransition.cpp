#include "game/ui/AnimatedTransition.h"

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"

namespace game {

int32_t AnimatedTransition::ParamIsNormal() {
    static const int32_t hash = engine::Animator::StringToHash("IsTransition");
    return hash;
}
int32_t AnimatedTransition::ParamIsTitle() {
    static const int32_t hash = engine::Animator::StringToHash("IsTitleStart");
    return hash;
}
int32_t AnimatedTransition::ParamIsEncount() {
    static const int32_t hash = engine::Animator::StringToHash("IsEncount");
    return hash;
}

void AnimatedTransition::Transition(std::function<void()> onCompleted, TransitionMode mode) {
    // A second request while the curtain is closing would load two scenes.
    if (!_animator || IsTransition) return;
    switch (mode) {
        case TransitionMode::Normal:
            _animator->SetBool(ParamIsNormal(), true);
            StartRoutine(WaitState("FadeOut", 0, std::move(onCompleted)));
            break;
        case TransitionMode::Title:
            _animator->SetBool(ParamIsTitle(), true);
            StartRoutine(WaitState("TitleStart", 0, std::move(onCompleted)));
            break;
        case TransitionMode::Encount:
            _animator->SetBool(ParamIsEncount(), true);
            StartRoutine(WaitState("Encount", ENCOUNT_EXTRA_WAIT, std::move(onCompleted)));
            break;
        default:
            break;
    }
}

engine::Routine AnimatedTransition::WaitState(std::string state, float extraWait,
                                              std::function<void()> onCompleted) {
    IsTransition = true;
    do {
        co_await engine::NextFrame();
    } while (!StateFinished(state));
    IsTransition = false;
    if (extraWait > 0) co_await engine::WaitSeconds(extraWait);
    if (onCompleted) onCompleted();
}

}  // namespace game

namespace game {

bool AnimatedTransition::StateFinished(const std::string& state) const {
    // The flag takes effect on the animator's next update, and every check comes after at least one
    // frame, so the state before the flag is never mistaken for the awaited one.
    auto info = _animator->GetCurrentAnimatorStateInfo(_layer);
    return info.IsName(state) && info.normalizedTime >= 1.0f;
}

}  // namespace game
