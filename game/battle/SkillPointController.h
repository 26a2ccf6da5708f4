#pragma once
#include "engine/core/Component.h"
#include "game/data/GameCodes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UnitRecord;

/// One point window of the battle (skill, arrow or material points): shows the hero's points and
/// flashes when a card cannot be paid.
class SkillPointController : public engine::Component {
  public:
    static constexpr float SPEED = 2;

    /// Fades the flash.
    void Update() override;
    /// Lights the flash; it fades in half a second.
    void SetColor();
    /// Shows the unit's current points of this window's kind.
    void UpdatePoint(UnitRecord& unit);

    engine::Image* WindowImage = nullptr;
    engine::Text* PointText = nullptr;
    PointCode Code = PointCode::SkillPoint;

    /// The flash's current alpha.
    float FlashAlpha() const;
};

}  // namespace game
