#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/records/ConditionStatus.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitRecord;

/// One condition icon of a status panel: the condition's picture on its category's back and its
/// strength; holding it opens the condition information window.
class IconConditionController : public engine::Component {
  public:
    engine::Image* BackImage = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* InfoText = nullptr;
    /// The open information window, or null.
    engine::GameObject* InfoObject = nullptr;

    /// Shows the condition held by the unit.
    void SetCondition(const ConditionStatus& conditionStatus, UnitRecord* unitRecord);
    /// Opens the information window for the condition (press).
    void ShowInfo();
    /// Removes the information window (release).
    void HideInfo();
    const ConditionStatus& Condition() const { return _conditionStatus; }

  private:
    ConditionStatus _conditionStatus;
    UnitRecord* _unitRecord = nullptr;
};

}  // namespace game
