#pragma once
#include <memory>

#include "engine/render/SpriteAtlas.h"
#include "game/data/DatabaseOperator.h"

namespace game::scenario {

/// The build's sprite index, loaded once for the whole scenario binary (a failure to load is a test
/// failure, reported once).
engine::SpriteAtlas& Atlas();

/// The shipped tables, sprites, layout values and panel templates, installed as the game installs
/// them; null, with the tables' first problem as a test failure, when the tables do not load.
std::shared_ptr<DatabaseOperator> InstallShippedContent();

}  // namespace game::scenario
