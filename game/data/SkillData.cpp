/*
 * Finds skill rows by ID across ten lists and draws random hero skills for a reward. The lists are
 * kept apart, and two different orders run over them: NamedLists follows the declarations, while
 * lookups follow AllListsInLookupOrder. Results are pointers into the lists, so they hold only
 * while the lists are left unchanged.
 */
#include "game/data/SkillData.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "game/data/MasterDataHooks.h"

namespace game {

std::vector<const SkillParams*> SkillData::GetHeroSkillParams() const {
    std::vector<const SkillParams*> out;
    for (const auto* list : {&HeroSkillList, &HeroAttackSkillList, &HeroWeaponSkillList, &HeroJobSkillList})
        for (const auto& row : *list) out.push_back(&row);
    return out;
}

// The outer braces are for std::array, the next for the array inside it and the innermost for each
// pair. The size is part of the return type, so an added list means changing the 10 in both
// overloads.
std::array<std::pair<const char*, const std::vector<SkillParams>*>, 10> SkillData::NamedLists() const {
    return {{{"HeroSkillList", &HeroSkillList},
             {"HeroAttackSkillList", &HeroAttackSkillList},
             {"HeroWeaponSkillList", &HeroWeaponSkillList},
             {"HeroJobSkillList", &HeroJobSkillList},
             {"MonsterSkillList", &MonsterSkillList},
             {"ConditionSkillList", &ConditionSkillList},
             {"OtherSkillList", &OtherSkillList},
             {"ItemSkillList", &ItemSkillList},
             {"DebugSkillList", &DebugSkillList},
             {"EquipmentSkillList", &EquipmentSkillList}}};
}

std::array<std::pair<const char*, std::vector<SkillParams>*>, 10> SkillData::NamedLists() {
    std::array<std::pair<const char*, std::vector<SkillParams>*>, 10> out;
    // as_const selects the const overload, so the names are written only once; without it this
    // method would call itself without end.
    const auto lists = std::as_const(*this).NamedLists();
    for (size_t i = 0; i < lists.size(); ++i)
        out[i] = {lists[i].first, const_cast<std::vector<SkillParams>*>(lists[i].second)};
    return out;
}

// The order decides which row wins when an ID occurs in several lists: one in both the equipment
// and the debug list resolves to the equipment row.
std::vector<const std::vector<SkillParams>*> SkillData::AllListsInLookupOrder() const {
    // Equipment skills come before debug skills here, unlike the declaration order.
    return {&HeroSkillList,      &HeroAttackSkillList, &HeroWeaponSkillList, &HeroJobSkillList,
            &MonsterSkillList,   &ConditionSkillList,  &OtherSkillList,      &ItemSkillList,
            &EquipmentSkillList, &DebugSkillList};
}

std::vector<const SkillParams*> SkillData::GetAllSkillParamList() const {
    std::vector<const SkillParams*> out;
    for (const auto* list : AllListsInLookupOrder())
        for (const auto& row : *list) out.push_back(&row);
    return out;
}

const SkillParams* SkillData::GetSkillParams(std::string_view id) const {
    for (const auto* list : AllListsInLookupOrder())
        if (const auto* row = GetSkillParams(id, *list, {})) return row;
    return nullptr;
}

const SkillParams* SkillData::GetSkillParams(std::string_view id, const std::vector<SkillParams>& list,
                                             std::string_view) {
    for (const auto& row : list)
        if (row.ID == id) return &row;
    return nullptr;
}

const SkillParams* SkillData::GetEquipmentSkillParams(std::string_view id) const {
    return GetSkillParams(id, EquipmentSkillList, "EquipmentSkillList");
}

std::vector<const SkillParams*> SkillData::GetRandomSkills(int num, int level) const {
    return GetRandomSkills(num, level, MasterDataHooks::HeroJob());
}

// Filters the hero rows by job and level, then draws without putting rows back. Each row has the
// same chance, whichever list it comes from.
std::vector<const SkillParams*> SkillData::GetRandomSkills(int num, int level, JobCode heroJob) const {
    std::vector<const SkillParams*> candidates;
    for (const auto* row : GetHeroSkillParams()) {
        // An empty job list has to be tested separately, because the search alone would reject
        // every hero.
        const bool jobFits =
            row->Job.empty() || std::find(row->Job.begin(), row->Job.end(), heroJob) != row->Job.end();
        if (jobFits && row->Level <= level) candidates.push_back(row);
    }
    // Stops early when the candidates run out rather than offering a skill twice.
    std::vector<const SkillParams*> result;
    for (int i = 0; i < num && !candidates.empty(); ++i) {
        // With five candidates the first draw picks 0 to 4 and, after the erase, the next picks 0
        // to 3. Asking for three skills when two fit returns two, and a num of zero or less
        // returns none.
        const int index = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        result.push_back(candidates[index]);
        candidates.erase(candidates.begin() + index);
    }
    return result;
}

}  // namespace game
