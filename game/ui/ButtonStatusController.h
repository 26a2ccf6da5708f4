#pragma once
#include "engine/core/Component.h"

namespace game {

/// The status bar's buttons: 0 opens the deck list (the battle's draw pile during a battle), 2 the
/// configuration panel; nothing happens while an information window is up.
class ButtonStatusController : public engine::Component {
  public:
    void ButtonTouch(int no);
};

}  // namespace game
