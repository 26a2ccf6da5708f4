#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/EventPanels.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;

/// The food event: the bag has run empty; watching an advertisement finds food, or the hero goes on
/// without. Either way the countdown to the next food event starts again.
class CanvasFoodController : public engine::Component, public IFoodPanel {
  public:
    engine::Image* BagImage = nullptr;
    engine::Image* FoodImage = nullptr;
    engine::Text* InfoText = nullptr;
    engine::GameObject* ChoiceObject = nullptr;
    engine::GameObject* CloseObject = nullptr;
    /// Food pictures, and the food gained with the picture of the same index.
    std::vector<std::string> _foods;
    std::vector<int> _foodUps;
    AnimatedDialog* _animatedDialog = nullptr;
    /// Runs once when the panel closes (the scene shows its turn buttons again).
    std::function<void()> _closeAction;

    void SetFood(std::function<void()> closeAction) override;
    /// Shows the interstitial advertisement; the food is found when it closes.
    void ButtonAd();
    /// Goes on without food.
    void ButtonClose();
    /// Leaves after the food was found.
    void ButtonEaten();

    /// True while the advertisement is on screen.
    bool IsWaitingForAd() const { return _isShowing; }
    /// Index of the food found, -1 before any.
    int FoundFood() const { return _found; }

  private:
    void OnAdClosed();
    void OnAdFailed(int code);
    void Leave();

    bool _isShowing = false;
    bool _isClosed = false;
    int _found = -1;
};

}  // namespace game
