#pragma once
#include "engine/render/SpriteAtlas.h"

namespace game::scenario {

/// The build's sprite index, loaded once for the whole scenario binary (a failure to load is a test
/// failure, reported once).
engine::SpriteAtlas& Atlas();

}  // namespace game::scenario
