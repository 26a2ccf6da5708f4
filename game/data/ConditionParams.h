#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One condition (status effect): its kind, effect codes, wear-off rule and fired skill.
class ConditionParams {
  public:
    /// The designers' label; never read by the game.
    std::string Tag;
    std::string ID;
    std::vector<std::string> Names;
    /// Asset ID of the status-panel icon; a condition without one is never shown there.
    std::string Icon;
    ConditionCategory Category = ConditionCategory::Neutral;
    DicreaseCode Dicrease = DicreaseCode::None;
    DicreaseAmountCode DicreaseAmount = DicreaseAmountCode::None;
    AttributeCode Attribute = AttributeCode::None;
    bool _isDungeon = false;
    bool _unResist = false;
    /// Effect codes; a code listed twice contributes twice.
    std::vector<ConditionCode> conditionCodes;
    /// Skill ID fired on `bootCode`; empty for none.
    std::string skill;
    SkillActionCode bootCode = SkillActionCode::None;
    bool isInsertInfo = false;

    /// The name in the current language.
    const std::string& GetName() const;
    /// Whether the condition survives the clearing of battle conditions.
    bool IsDungeon() const { return _isDungeon; }
    /// Whether a bad condition ignores the hero's resistance.
    bool UnResist() const { return _unResist; }
    /// The effect codes.
    const std::vector<ConditionCode>& ConditionCodes() const { return conditionCodes; }
    /// The fired skill's ID.
    const std::string& Skill() const { return skill; }
    /// The battle event that fires the skill.
    SkillActionCode BootCode() const { return bootCode; }
    /// Whether the description goes into the inflicting skill's text.
    bool IsInsertInfo() const { return isInsertInfo; }
};

}  // namespace game
