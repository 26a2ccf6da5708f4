#pragma once
#include <array>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "game/data/SkillParams.h"

namespace game {

/// The skill table: every skill row, in ten designer lists.
class SkillData {
  public:
    std::vector<SkillParams> HeroSkillList;
    std::vector<SkillParams> HeroAttackSkillList;
    std::vector<SkillParams> HeroWeaponSkillList;
    std::vector<SkillParams> HeroJobSkillList;
    std::vector<SkillParams> MonsterSkillList;
    std::vector<SkillParams> ConditionSkillList;
    std::vector<SkillParams> OtherSkillList;
    std::vector<SkillParams> ItemSkillList;
    std::vector<SkillParams> DebugSkillList;
    std::vector<SkillParams> EquipmentSkillList;

    /// The ten lists under the names the table file gives them, in declaration order.
    std::array<std::pair<const char*, const std::vector<SkillParams>*>, 10> NamedLists() const;
    std::array<std::pair<const char*, std::vector<SkillParams>*>, 10> NamedLists();

    /// The hero skills: the four hero lists joined in declaration order.
    std::vector<const SkillParams*> GetHeroSkillParams() const;
    /// Every row: hero skills, monster, condition, other, item, equipment, then debug skills.
    std::vector<const SkillParams*> GetAllSkillParamList() const;
    /// First row of GetAllSkillParamList with this ID, or null.
    const SkillParams* GetSkillParams(std::string_view id) const;
    /// First row of `list` with this ID, or null; `listName` only names the list for diagnostics.
    static const SkillParams* GetSkillParams(std::string_view id, const std::vector<SkillParams>& list,
                                             std::string_view listName);
    /// First equipment skill with this ID, or null.
    const SkillParams* GetEquipmentSkillParams(std::string_view id) const;
    /// Up to `num` distinct hero skills offered to the current hero at reward level `level`.
    std::vector<const SkillParams*> GetRandomSkills(int num, int level) const;
    /// Up to `num` distinct hero skills offered to a hero of `heroJob` at reward level `level`.
    std::vector<const SkillParams*> GetRandomSkills(int num, int level, JobCode heroJob) const;

  private:
    std::vector<const std::vector<SkillParams>*> AllListsInLookupOrder() const;
};

}  // namespace game
