#pragma once
#include <string>

#include <SDL_pixels.h>

#include "engine/core/Component.h"

namespace engine {
class BillboardRenderer;
class WorldText;
}  // namespace engine

namespace game {

class MonsterParams;
class UnitRecord;

/// One monster picture slot of the battle: shows the monster, its aim, action and sleep marks, and
/// fades it out when it falls.
class MonsterSpriteController : public engine::Component {
  public:
    static constexpr const char* ARROW = "▼";
    static constexpr float NORMAL_HEIGHT = 1.7f;
    static constexpr float BOSS_HEIGHT = 2.6f;
    /// The mark's word sits this far above the arrow's centre, clear of the arrow's head.
    static constexpr float MARK_ABOVE_ARROW = 0.42f;

    /// Finds the picture renderer of its object.
    void Awake() override;
    /// The defeat fade.
    void Update() override;

    /// Shows the unit's picture, makes it touchable and raises the arrow above it.
    void SetSprite(UnitRecord* unit);
    /// Shows the picture again in opaque white.
    void ShowSprite();
    /// The monster fell: its defeat sound and effect, then the fade.
    void SetKilled();
    /// Height of the drawn picture in world units.
    float GetSpriteHeight() const;
    /// Red target mark when the hero aims at this slot (and isShow); otherwise no mark.
    void ShowTarget(bool isShow);
    /// Yellow action mark while the monster acts.
    void ShowAction(bool isShow);
    /// Blue mark with the reason the monster cannot act ("SLEEP"); an empty reason clears it.
    void ShowUneble(const std::string& action);

    game::UnitRecord* UnitRecord = nullptr;
    int StatusNo = 0;
    engine::WorldText* InfoText = nullptr;
    engine::WorldText* ArrowText = nullptr;
    engine::BillboardRenderer* Renderer = nullptr;

    bool IsKilled() const { return _isKilled; }
    const MonsterParams* Params() const { return _params; }

  private:
    void Mark(const std::string& text, SDL_Color colour);

    bool _isKilled = false;
    const MonsterParams* _params = nullptr;
    float _arrowBase = -1;
};

}  // namespace game
