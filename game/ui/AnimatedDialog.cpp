/*
 * Runs a window's opening and closing through one animator flag. Open and StartHiding set or clear
 * the flag and start WaitState, which polls once a frame until the awaited state has played out
 * and then runs the completion action. IsTransition is the shared gate that turns new requests
 * away meanwhile, except a Destroy made during opening, which is remembered.
 */
#include "game/ui/AnimatedDialog.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game {

int32_t AnimatedDialog::ParamIsOpen() {
    static const int32_t hash = engine::Animator::StringToHash("IsOpen");
    return hash;
}

bool AnimatedDialog::IsOpen() const {
    return _panel && _panel->activeSelf();
}

void AnimatedDialog::Open() {
    if (!_panel || !_animator || IsOpen() || IsTransition) return;
    _panel->SetActive(true);
    _animator->SetBool(ParamIsOpen(), true);
    StartRoutine(WaitState("Shown", nullptr));
}

void AnimatedDialog::Close() {
    StartHiding([this] { _panel->SetActive(false); });
}

void AnimatedDialog::Destroy() {
    // In a transition, a flag that is still true means opening, since StartHiding clears it; a
    // Destroy during hiding is therefore not queued.
    if (IsTransition && IsOpen() && _animator && _animator->GetBool(ParamIsOpen())) {
        _destroyWhenShown = true;
        return;
    }
    StartHiding([this] { engine::GameObject::Destroy(_panel); });
}

bool AnimatedDialog::StartHiding(std::function<void()> onCompleted) {
    if (!_panel || !_animator || !IsOpen() || IsTransition) return false;
    _animator->SetBool(ParamIsOpen(), false);
    StartRoutine(WaitState("Hidden", std::move(onCompleted)));
    return true;
}

engine::Routine AnimatedDialog::WaitState(std::string state, std::function<void()> onCompleted) {
    IsTransition = true;
    do {
        co_await engine::NextFrame();
    } while (!StateFinished(state));
    // Must be cleared before the lines below, because StartHiding refuses to run while it is true.
    IsTransition = false;
    if (onCompleted) onCompleted();
    if (_destroyWhenShown) {
        _destroyWhenShown = false;
        Destroy();
    }
}

}  // namespace game

namespace game {

bool AnimatedDialog::StateFinished(const std::string& state) const {
    // The flag takes effect on the animator's next update, and every check comes after at least one
    // frame, so the state before the flag is never mistaken for the awaited one.
    auto info = _animator->GetCurrentAnimatorStateInfo(_layer);
    return info.IsName(state) && info.normalizedTime >= 1.0f;
}

}  // namespace game
