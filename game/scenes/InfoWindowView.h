#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InfoManager;

/// Shows the information window as the InfoManager's state says: visible while shown, at its
/// position, with its caption and body.
class InfoWindowView : public engine::Component {
  public:
    InfoManager* manager = nullptr;
    engine::GameObject* SubinfoObject = nullptr;
    engine::RectTransform* WindowTransform = nullptr;
    engine::Text* CaptionMainText = nullptr;
    engine::Text* InfoMainText = nullptr;

    void Update() override;
};

/// Builds the persistent information window (its canvas, window and texts) with its InfoManager.
engine::GameObject* CreateInfoManagerObject(engine::Transform* parent);

}  // namespace game
