#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IDirector.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// The ending after the last boss: a short closing message, then the credits one entry at a time
/// (a touch makes them three times as fast), and after the last one a touch shows the clear result.
class EndingDirector : public engine::Component, public IDirector {
  public:
    /// Speed factor a touch gives the rest of the credits.
    static constexpr float FAST_SPEED = 3.0f;
    /// Seconds from the touch after the credits to the clear result.
    static constexpr float RESULT_WAIT = 1.0f;

    engine::GameObject* Congratulations = nullptr;
    engine::Text* text1 = nullptr;
    engine::Text* text2 = nullptr;
    /// The credits, line 1 and line 2 of each entry; the shorter list ends the roll.
    std::vector<std::string> _staffRolls1;
    std::vector<std::string> _staffRolls2;
    int _rollNo = 0;
    float _speed = 1;
    bool _isFinish = false;
    /// Lets the shown credit drift upwards while it stays; optional.
    engine::RectTransform* CreditRect = nullptr;
    /// Points per second the credit drifts at speed 1.
    float DriftSpeed = 12;

    /// A touch anywhere on the credits.
    void Touch();
    /// Opens the configuration panel.
    void ButtonConfig();
    /// Whether the clear result has been asked for.
    bool IsResultRequested() const { return _resultRequested; }

    // The ending has no status panel; nothing may ask it for one.
    void UpdataStatus() override;
    CanvasUnitStatusController* GetStatusController() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StaffRoll();
    engine::Routine FadeIn(engine::Text* text);
    engine::Routine ShowClearLater();
    void Hide(engine::Text* text);

    bool _resultRequested = false;
    float _creditBaseY = 0;
};

}  // namespace game
