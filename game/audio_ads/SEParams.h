#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/data/GameCodes.h"

namespace game {

/// One row of the effect table: the code the game asks for and the clip that answers it.
struct SEParams {
    SECode Code = SECode::Start;
    std::shared_ptr<engine::AudioClip> Clip;
};

}  // namespace game
