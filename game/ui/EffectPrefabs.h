#pragma once
#include <SDL_pixels.h>

#include <string>

#include "engine/core/MathTypes.h"
#include "game/ui/EffectController.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonInfoController;

/// A number floating up from a point of the 3D view (damage, healing, guard); values of 0 and below
/// show nothing. Its timings and size come from the "effects" layout file.
EffectController* CreateFloatingNumber(engine::Vector3 position, int value, SDL_Color colour,
                                       EffectAction action = EffectAction::Up);

/// Gives an existing UI object long-press help: holding it shows the information entry `id` (the
/// object's name when empty) in the game's information window, letting go hides it.
ButtonInfoController* AddButtonInfo(engine::GameObject* object, const std::string& id = "",
                                    engine::Vector2 windowPosition = {0, 0});

}  // namespace game
