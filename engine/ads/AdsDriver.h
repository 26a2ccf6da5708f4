#pragma once
#include "engine/core/Component.h"

namespace engine::ads {

/// Pumps the ads service once per frame: first the events posted for the main thread during the
/// previous frame, then the service's own timers. Put one on a persistent object.
class AdsDriver : public Component {
  public:
    void Update() override;
};

}  // namespace engine::ads
