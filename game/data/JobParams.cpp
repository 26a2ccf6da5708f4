/*
 * Resolves job texts through the language hook at call time; a missing entry yields a shared empty
 * string.
 */
#include "game/data/JobParams.h"

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& JobParams::GetName() const {
    return TextAt(Name, MasterDataHooks::LocalizeNo());
}

const std::string& JobParams::GetInfo() const {
    return TextAt(Info, MasterDataHooks::LocalizeNo());
}

}  // namespace game
