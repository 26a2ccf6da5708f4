#pragma once
#include "engine/core/Component.h"

namespace game {

/// One block of a battle backdrop's wall: once marked it shrinks away in a second and is destroyed.
class WallController : public engine::Component {
  public:
    /// Shrinks the block while it is marked.
    void Update() override;
    /// Marks the block for removal.
    void WallDelete() { isDelete = true; }

    bool isDelete = false;
};

}  // namespace game
