/*
 * Searches five condition lists as one and hands out pointers into their vectors, which stay valid
 * only while those lists are not resized or reassigned.
 */
#include "game/data/ConditionData.h"

namespace game {

std::vector<const ConditionParams*> ConditionData::GetConditionParamsList() const {
    std::vector<const ConditionParams*> out;
    for (const auto* list : {&GoodConditionList, &BadConditionList, &NeutralConditionList,
                             &DungeonConditionList, &PersonaConditionList})
        for (const auto& row : *list) out.push_back(&row);
    return out;
}

const ConditionParams* ConditionData::GetConditionParams(std::string_view id) const {
    // An ID present in both the good and the bad list yields the good row.
    for (const auto* list : {&GoodConditionList, &BadConditionList, &NeutralConditionList,
                             &DungeonConditionList, &PersonaConditionList})
        for (const auto& row : *list)
            if (row.ID == id) return &row;
    return nullptr;
}

}  // namespace game
