#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

/// Opens and closes a window by the animator flag "IsOpen" and lets the window go only after the
/// "Hidden" state has played out; taps during an animation are ignored.
class AnimatedDialog : public engine::Component {
  public:
    /// Hash of the animator parameter "IsOpen".
    static int32_t ParamIsOpen();

    engine::Animator* _animator = nullptr;
    engine::GameObject* _panel = nullptr;
    int _layer = 0;
    /// True while waiting for an animation state to finish.
    bool IsTransition = false;

    /// True exactly when the window root is active.
    bool IsOpen() const;
    /// Shows the window and plays "Shown"; ignored when already open or animating.
    void Open();
    /// Plays "Hidden", then deactivates the window; ignored when closed or animating.
    void Close();
    /// Plays "Hidden", then destroys the window object; ignored when closed or already hiding. Asked
    /// while the window is still opening, it follows once "Shown" has played: a panel whose work is done
    /// at its first tap must not stay on screen for good.
    void Destroy();

  private:
    bool _destroyWhenShown = false;
    bool StateFinished(const std::string& state) const;
    engine::Routine WaitState(std::string state, std::function<void()> onCompleted);
    bool StartHiding(std::function<void()> onCompleted);
};

}  // namespace game
