#pragma once
#include "engine/core/Component.h"
#include "game/records/SkillRecord.h"

namespace engine {
class GameObject;
}

namespace game {

class ButtonCardController;

/// The gained-card effect: the new card shows for a moment, shrinks away, and a glow flies from it to
/// the deck button.
class CanvasCardEffect : public engine::Component {
  public:
    static constexpr float SCALE_SPEED = 3;
    static constexpr float EFFECT_SPEED = 1.5f;
    static constexpr float MOVE_SPEED = 10;
    static constexpr float WAIT = 0.5f;

    /// The effect of the scene (the one created last), or null.
    static CanvasCardEffect* Instance;

    void Awake() override;
    void OnDestroy() override;
    /// Runs the stages of the effect.
    void Update() override;
    /// Starts (or restarts) the effect with this card.
    void AddCard(const SkillRecordPtr& skillRecord);

    /// True from AddCard until the glow has arrived.
    bool IsPlaying() const { return _isWaiting || _isCardStage || _isFlight; }

    ButtonCardController* CardController = nullptr;
    engine::GameObject* SkillEffect = nullptr;
    engine::GameObject* SkillButtonObject = nullptr;

  private:
    float _wait = 0;
    bool _isWaiting = false;
    bool _isCardStage = false;
    bool _isFlight = false;
};

}  // namespace game
