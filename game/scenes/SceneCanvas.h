#pragma once
#include <string>

#include "engine/core/Transform.h"

namespace game {

/// Creates a scene's UI root: a canvas covering the screen with a safe-area container inside;
/// returns the container, where the scene's controls go. Higher orders draw on top.
engine::Transform* CreateSceneCanvas(const std::string& name, int sortingOrder = 0);

}  // namespace game
