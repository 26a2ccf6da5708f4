#pragma once
#include <string>
#include <vector>

#include "game/data/GameCodes.h"
#include "game/data/SkillElement.h"

namespace game {

/// One skill row: a card, a monster action, a condition's or equipment's effect, an item or a service.
class SkillParams {
  public:
    std::string ID;
    /// Display name per language number.
    std::vector<std::string> Names;
    /// Asset ID of the card picture.
    std::string Icon;
    /// Jobs that may be offered the skill at random; empty means every job.
    std::vector<JobCode> Job;
    int Level = 1;
    int SkillPoint = 0;
    int ArrowPoint = 0;
    int MaterialPoint = 0;
    game::CategoryCode CategoryCode = game::CategoryCode::None;
    game::UseCode UseCode = game::UseCode::None;
    bool IsCondition = false;
    std::vector<SkillElement> UseElement;
    std::vector<SkillElement> DealElement;
    std::vector<SkillElement> ReserveElement;

    /// The row's key.
    const std::string& GetID() const { return ID; }
    /// What becomes of the card after use.
    game::UseCode GetUseCode() const { return UseCode; }
    /// The name in the current language (empty when the row lacks that language).
    const std::string& GetName() const;
    /// The cost in the given point pool; 0 for any other code.
    int GetPoint(PointCode pointCode) const;
    /// The elements fired by the boot code; null for an unknown boot code.
    const std::vector<SkillElement>* GetSkillElements(BootCode bootCode) const;
    /// The element a card face shows: the first visible use, then deal, then reserve element; or null.
    const SkillElement* GetFirstElement() const;
    /// True when a use element deals damage.
    bool IsDamageSkill() const;
    /// The distinct level codes of the elements, in use, deal, reserve order.
    std::vector<game::LevelCode> GetLevelupCode() const;
};

}  // namespace game
