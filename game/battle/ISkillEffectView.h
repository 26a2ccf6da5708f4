#pragma once
#include <string>

#include "engine/core/MathTypes.h"
#include "game/data/Color.h"

namespace game {

/// What the skill engine asks the scene's views to show. The skill engine only decides what is shown
/// and where; the battle scene (or any scene that resolves skills) plugs in the real effect templates
/// and the hero's status panel. With no view plugged in nothing is shown.
class ISkillEffectView {
  public:
    virtual ~ISkillEffectView() = default;
    /// Shows one instance of the effect template with that ID at a world position with a number in a colour;
    /// a number of 0 or less shows no number.
    virtual void ShowEffect(const std::string& effectPrefab, const engine::Vector3& position, int number,
                            const Color& color) = 0;
    /// Makes the hero status panel's icon of that equipment flash, when the panel shows one.
    virtual void BootEffectEquipment(const std::string& equipmentCode) = 0;
};

}  // namespace game
