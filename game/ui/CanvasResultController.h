#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// The end of every run: books the fame gained into the difficulty's record, keeps the hero's cards
/// as the next take-out offer, fades in, and lets the player double the fame with a rewarded
/// advertisement before going back to the preparation or to the title.
class CanvasResultController : public engine::Component {
  public:
    engine::Text* CaptionText = nullptr;
    engine::Image* BackgroundImage = nullptr;
    engine::Text* FameText = nullptr;
    engine::CanvasGroup* GameOverCanvas = nullptr;
    engine::Button* AdButtonObject = nullptr;
    engine::GameObject* ReturnButtonObject = nullptr;
    engine::GameObject* TitleButtonObject = nullptr;
    engine::GameObject* AdEffectObject = nullptr;
    /// The window behind the fame and the buttons; it shrinks by `RowHeight` for each hidden button,
    /// keeping its top edge. Optional.
    engine::RectTransform* WindowRect = nullptr;
    float RowHeight = 0;

    /// Fade phase: 0 idle, 1 background, 2 caption, 3 panel, 4 done.
    int result = 0;
    /// The fade has finished; the buttons act only after that.
    bool isFinish = false;
    /// The fame booked by this panel.
    int gainFame = 0;

    /// Turns the run must have taken before the advertisement is offered.
    static constexpr int AD_MIN_PROGRESS = 4;

    void SetFailed();
    void SetFoodNothing();
    void SetRetire();
    /// The ending's result: releases the next difficulty; only the title button is offered.
    void SetClear();

    void ButtonAd();
    void ButtonReturn();
    void ButtonTitle();

    /// Whether the run has been booked (one of the setters ran).
    bool IsBooked() const { return _booked; }
    /// Whether a doubling advertisement is on screen.
    bool IsAdShowing() const { return _adShowing; }
    /// Whether a button has already sent the player on.
    bool HasLeft() const { return _left; }

    void Update() override;
    void OnDestroy() override;

  private:
    void Show(const char* captionKey, bool returnShown);
    void EndGame();
    void OnAdSuccessed();
    void Leave(bool toReady);
    void FitWindow();

    bool _booked = false;
    bool _adShowing = false;
    bool _left = false;
    float _backgroundAlpha = 0;
    float _captionAlpha = 0;
    unsigned char _backgroundBase = 255;
    unsigned char _captionBase = 255;
    float _windowHeight = -1;
    // Callbacks of the advertisement arrive later; they must not reach a destroyed panel.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
