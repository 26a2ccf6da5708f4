/*
 * Watches the curtain's animator until a closing clip has finished, waits in the dark for the
 * active scene's name to differ from the one noted in Start, then plays "Open" and destroys its
 * own object once that clip ends. Update moves one way through these stages, with _closed and
 * _opening as latches.
 */
#include "game/ui/CurtainOpener.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AnimatedTransition.h"

namespace game {

void CurtainOpener::Start() {
    if (auto* world = engine::World::Current()) _scene = world->ActiveSceneName();
}

void CurtainOpener::Update() {
    if (!_transition || !_animator) return;
    if (_opening) {
        auto info = _animator->GetCurrentAnimatorStateInfo();
        if (info.IsName("Open") && info.normalizedTime >= 1.0f) engine::GameObject::Destroy(&gameObject());
        return;
    }
    auto info = _animator->GetCurrentAnimatorStateInfo();
    const bool closing = info.IsName("FadeOut") || info.IsName("TitleStart") || info.IsName("Encount");
    if (!closing) return;
    if (!_closed && !_transition->IsTransition && info.normalizedTime >= 1.0f) _closed = true;
    if (!_closed) return;
    // Unscaled time lets the wait run out even while the game's time scale is zero. Without a
    // current world no scene change is seen, so this timer alone lifts the curtain.
    _waited += engine::Time::unscaledDeltaTime();
    auto* world = engine::World::Current();
    const bool changed = world && world->ActiveSceneName() != _scene;
    if (changed || _waited >= GIVE_UP) {
        _opening = true;
        // The new scene takes taps while the curtain lifts.
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
        _animator->SetBool(AnimatedTransition::ParamIsNormal(), false);
        _animator->SetBool(AnimatedTransition::ParamIsTitle(), false);
        _animator->SetBool(AnimatedTransition::ParamIsEncount(), false);
        _animator->Play("Open");
    }
}

}  // namespace game
