/*
 * Holds the single hook set; Reset empties it in place, so references from Get stay valid.
 */
#include "game/records/RecordHooks.h"

namespace game {

RecordHooks& RecordHooks::Get() {
    static RecordHooks hooks;
    return hooks;
}

void RecordHooks::Reset() {
    Get() = RecordHooks();
}

}  // namespace game
