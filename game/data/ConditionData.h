#pragma once
#include <string_view>
#include <vector>

#include "game/data/ConditionParams.h"

namespace game {

/// The condition table in five designer lists, always searched joined in declaration order.
class ConditionData {
  public:
    std::vector<ConditionParams> GoodConditionList;
    std::vector<ConditionParams> BadConditionList;
    std::vector<ConditionParams> NeutralConditionList;
    std::vector<ConditionParams> DungeonConditionList;
    std::vector<ConditionParams> PersonaConditionList;

    /// Every row of the five lists joined in order.
    std::vector<const ConditionParams*> GetConditionParamsList() const;
    /// First row of the joined list with this ID, or null.
    const ConditionParams* GetConditionParams(std::string_view id) const;
};

}  // namespace game
