/*
 * Copies a list of skill records and returns the copy stably sorted in one of three ways, leaving
 * the caller's vector as it was. Null entries are dropped while copying, because the comparisons
 * dereference both sides.
 */
#include "game/ui/SkillListSorter.h"

#include <algorithm>
#include <tuple>

namespace game {

std::vector<SkillRecordPtr> SkillListSorter::Sorted(const std::vector<SkillRecordPtr>& records, Sort order) {
    std::vector<SkillRecordPtr> list;
    for (const auto& r : records)
        if (r) list.push_back(r);
    // Tuples compare field by field, so a later field counts only when the earlier ones tie:
    // within one category, ID 3 at level 2 comes before ID 5 at level 1.
    auto byCategory = [](const SkillRecordPtr& a, const SkillRecordPtr& b) {
        return std::make_tuple(static_cast<int>(a->GetCategoryCode()), a->GetID(), a->GetLevel(false)) <
               std::make_tuple(static_cast<int>(b->GetCategoryCode()), b->GetID(), b->GetLevel(false));
    };
    auto byCost = [](const SkillRecordPtr& a, const SkillRecordPtr& b) {
        return std::make_tuple(a->GetMaterialPoint(), a->GetArrowPoint(), a->GetSkillPoint(), a->GetID(),
                               a->GetLevel(false)) < std::make_tuple(b->GetMaterialPoint(),
                                                                     b->GetArrowPoint(), b->GetSkillPoint(),
                                                                     b->GetID(), b->GetLevel(false));
    };
    switch (order) {
        case Sort::OrderCategory:
            std::stable_sort(list.begin(), list.end(), byCategory);
            break;
        case Sort::OrderCost:
            std::stable_sort(list.begin(), list.end(), byCost);
            break;
        // A value other than the two above sorts by Order().
        default:
            std::stable_sort(list.begin(), list.end(), [](const SkillRecordPtr& a, const SkillRecordPtr& b) {
                return a->Order() < b->Order();
            });
            break;
    }
    return list;
}

}  // namespace game
