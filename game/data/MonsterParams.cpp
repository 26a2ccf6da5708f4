/*
 * Reads the monster's name by the language number current at the call.
 */
#include "game/data/MonsterParams.h"

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& MonsterParams::GetName() const {
    return TextAt(MonsterNames, MasterDataHooks::LocalizeNo());
}

}  // namespace game
