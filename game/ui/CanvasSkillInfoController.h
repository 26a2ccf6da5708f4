#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/GameCodes.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;
class IconController;
class UnitRecord;

/// Everything about one card (costs, level, attributes, effect) and, by mode, one action on it:
/// level it up, remove it or mark it for taking out of the run.
class CanvasSkillInfoController : public engine::Component {
  public:
    engine::Image* Icon = nullptr;
    engine::Image* CategoryIcon = nullptr;
    engine::Text* CategoryText = nullptr;
    engine::Text* SkillNameText = nullptr;
    engine::Transform* LevelTransform = nullptr;
    engine::GameObject* SPObject = nullptr;
    engine::Text* SPText = nullptr;
    engine::GameObject* APObject = nullptr;
    engine::GameObject* MPObject = nullptr;
    engine::Text* MPText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::GameObject* FireAttribute = nullptr;
    engine::GameObject* IceAttribute = nullptr;
    engine::GameObject* EnergyAttribute = nullptr;
    engine::GameObject* WindAttribute = nullptr;
    /// One slot per use element: the conditions the card sets and the cards it adds.
    std::vector<IconController*> ConditionObjects;
    std::vector<IconController*> SkillObjects;
    engine::GameObject* ChangeObject = nullptr;
    engine::GameObject* LevelupObject = nullptr;
    engine::Text* LevelupCaption = nullptr;
    engine::Text* LevelupInfo = nullptr;
    engine::GameObject* DeleteObject = nullptr;
    engine::GameObject* TakeoutObject = nullptr;
    engine::Text* TakeoutInfo = nullptr;
    engine::GameObject* MaskObject = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;

    /// Fills the panel for a card of `unitRecord` and shows the action of `mode`; `updateList` runs
    /// after an action changed the card.
    void ShowInfo(SkillInfoMode mode, SkillRecordPtr record, UnitRecord* unitRecord,
                  std::function<void()> updateList);
    void ButonLevelup();
    void ButtonDelete();
    void ButtonTakeout();
    void ButtonChange();
    void ButtonClose();
    int LevelMarkCount() const;

  private:
    void Remove();
    void ShowElementRows();
    SkillInfoMode _mode = SkillInfoMode::Check;
    SkillRecordPtr skillRecord;
    UnitRecord* _unitRecord = nullptr;
    std::function<void()> _updateList;
};

}  // namespace game
