#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;
class ConditionStatus;
class UnitRecord;

/// The window that explains one condition of a unit: its icon, name and current effect.
class CanvasConditionInfoController : public engine::Component {
  public:
    engine::Image* Icon = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* InfoText = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    /// Fills the window from the condition's table row and its effect on `unitRecord`.
    void ShowInfo(UnitRecord* unitRecord, const ConditionStatus& conditionStatus);
    /// Removes the window.
    void ButtonClose();
};

}  // namespace game
