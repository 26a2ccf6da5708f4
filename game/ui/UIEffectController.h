#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

/// Blinking text: its opacity sweeps between 1 and 0 and back, one second each way.
class UIEffectController : public engine::Component {
  public:
    engine::Text* TargetText = nullptr;
    bool IsBlinking = true;
    float alpha = 1;

    void Update() override;

  private:
    bool isUpDown = false;  // true while rising
};

}  // namespace game
