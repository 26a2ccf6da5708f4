/*
 * Picks a condition's name from Names by the current language index.
 */
#include "game/data/ConditionParams.h"

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& ConditionParams::GetName() const {
    return TextAt(Names, MasterDataHooks::LocalizeNo());
}

}  // namespace game
