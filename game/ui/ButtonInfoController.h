#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

/// Help on any button: a long press (or a touch) shows the button's information in the game's
/// information window; letting go hides it again.
class ButtonInfoController : public engine::Component {
  public:
    /// Seconds a press must last before the information shows.
    static constexpr float LONG_PRESS = 0.5f;

    /// Information entry to show; the object's name when empty.
    std::string ButtonID;
    /// A caption and text given directly win over the entry.
    std::string Caption;
    std::string Info;
    engine::Vector2 WindowPosition{0, 0};
    bool IsAutoHide = true;

    void ButtonDown();
    void ButtonUp();
    void TouchDown();
    void TouchUp();
    bool IsPressed() const { return isButtonDown; }

    void Start() override;
    void Update() override;

  private:
    void Show();
    bool isButtonDown = false;
    float count = 0;
    engine::Vector2 position{0, 0};
};

}  // namespace game
