#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

/// One effect of a skill row: what it does, to whom, with which power, and how levels change it.
/// Fields are public so that tables can be authored in code as well as loaded from files.
class SkillElement {
  public:
    game::PowerCode PowerCode = game::PowerCode::None;
    game::SkillCode SkillCode = game::SkillCode::None;
    /// Asset ID of the effect template shown on the target; empty for none.
    std::string EffectPrefab;
    int BaseValue = 0;
    int RateValue = 0;
    /// The element's argument (condition ID, skill ID, attribute key, "Down", category name).
    std::string Key;
    int boot = 1;
    TargetCode Target = TargetCode::None;
    AttributeCode Attribute = AttributeCode::None;
    game::LevelCode LevelCode = game::LevelCode::None;
    std::vector<SkillOption> skillOptionList;
    bool _isShowInCard = true;

    /// The quantity that RateValue multiplies.
    game::PowerCode GetPowerCode() const { return PowerCode; }
    /// The kind of effect.
    game::SkillCode GetSkillCode() const { return SkillCode; }
    /// What the skill's level raises for this element.
    game::LevelCode GetLevelCode() const { return LevelCode; }
    /// The modifiers of the power and damage rules.
    const std::vector<SkillOption>& SkillOptionList() const { return skillOptionList; }
    /// Whether a card face may show this element.
    bool IsShowInCard() const { return _isShowInCard; }
    /// True when the element carries the option.
    bool GetIsOption(SkillOption option) const;
};

}  // namespace game
