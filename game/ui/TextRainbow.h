#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

/// Text whose colour runs through the hues at `speed` turns a second.
class TextRainbow : public engine::Component {
  public:
    engine::Text* TargetText = nullptr;
    float speed = 1;
    float offset = 0;

    void Update() override;
};

}  // namespace game
