#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/data/GameCodes.h"

namespace game {

/// One row of the music table: the code the game asks for and the clip that answers it.
struct BGMParams {
    BGMCode Code = BGMCode::Title;
    std::shared_ptr<engine::AudioClip> Clip;
};

}  // namespace game
