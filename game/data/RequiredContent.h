#pragma once
#include <string>
#include <vector>

namespace game {

/// The rows and text keys that the code names itself, so the content must hold them. This is the
/// one list to extend when code starts asking for a new ID or key.
class RequiredContent {
  public:
    /// One required key: the table or text list it lives in and the key.
    struct Key {
        std::string List;
        std::string ID;
    };

    /// Every required key. Lists: "Skill" (skill IDs), "Condition" (condition IDs), "Unit" (monster
    /// unit codes), "Effect" (entries of the effect catalogue), "Job" and "Dungeon" (code names with a
    /// row), and the text lists "SystemText", "InfoText", "SkillText",
    /// "SkillPowerText", "SkillActionText", "SkillOptionText", "SkillLevelupText", "ConditionText",
    /// "DicreaseText", "AmountText", "AttributeText", "IntervalText", "UIText".
    static const std::vector<Key>& Keys();
};

}  // namespace game
