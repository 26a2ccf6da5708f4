#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"

namespace game {

class LocalizeData;

/// One equipment: its names, description template, spec raise and triggered skill.
class EquipmentParams {
  public:
    /// The name of an EquipmentCode value, since rules test equipment by that name.
    std::string ID;
    std::vector<std::string> Names;
    /// Description template per language; {0} is replaced by the value.
    std::vector<std::string> Infos;
    /// Asset ID of the icon.
    std::string Icon;
    game::SpecCode _specCode = game::SpecCode::None;
    int _value = 0;
    game::IntervalCode _intervalCode = game::IntervalCode::None;
    int _intervalNum = 0;
    SkillActionCode _actionCode = SkillActionCode::None;
    /// Skill ID fired by the trigger; empty for none.
    std::string _skill;
    bool _isSkillInfo = true;

    /// The name in the current language.
    const std::string& GetName() const;
    /// The description: the template, the spec raise, then the trigger and its skill; `level` is unused
    /// (the hero's level describes the skill). Uses the current catalogue's language tables.
    std::string GetInfo(int level) const;
    /// The description built with the given language tables.
    std::string GetInfo(int level, const LocalizeData& localize) const;

    /// The raised spec.
    game::SpecCode SpecCode() const { return _specCode; }
    /// The equipment's number.
    int Value() const { return _value; }
    /// When the triggered skill is limited to every n-th time.
    game::IntervalCode IntervalCode() const { return _intervalCode; }
    /// That n.
    int IntervalNum() const { return _intervalNum; }
    /// The battle event that fires the skill.
    SkillActionCode ActionCode() const { return _actionCode; }
    /// The fired skill's ID.
    const std::string& Skill() const { return _skill; }
};

}  // namespace game
