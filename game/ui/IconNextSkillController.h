#pragma once
#include "engine/core/Component.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitRecord;

/// The icon of the skill a unit will use next, with its strength; holding it opens the card's
/// information panel.
class IconNextSkillController : public engine::Component {
  public:
    engine::Image* BackImage = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* InfoText = nullptr;
    engine::GameObject* InfoObject = nullptr;

    void SetSkillRecord(SkillRecordPtr skill, UnitRecord* unit);
    /// Opens the information panel for the skill (press).
    void ShowInfo();
    /// Removes it (release).
    void HideInfo();
    const SkillRecordPtr& Skill() const { return skillRecord; }

  private:
    SkillRecordPtr skillRecord;
    UnitRecord* unitRecord = nullptr;
};

}  // namespace game
