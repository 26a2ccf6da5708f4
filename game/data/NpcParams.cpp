/*
 * Picks the NPC's title and text by the language number that MasterDataHooks reports at each call.
 */
#include "game/data/NpcParams.h"

#include "game/data/MasterDataHooks.h"

namespace game {

const std::string& NpcParams::Caption() const {
    return TextAt(captions, MasterDataHooks::LocalizeNo());
}

const std::string& NpcParams::Info() const {
    return TextAt(infos, MasterDataHooks::LocalizeNo());
}

}  // namespace game
