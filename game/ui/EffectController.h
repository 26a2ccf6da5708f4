#pragma once
#include <SDL_pixels.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Rigidbody2D;
class Text;
class WorldText;
}  // namespace engine

namespace game {

/// How a floating effect moves: not at all, tossed up and falling, or rising steadily.
enum class EffectAction { None, Drop, Up };

/// A short-lived floating effect such as a damage number: plays its sound, moves by its body, hides
/// its text after a moment and removes itself when its time is up.
class EffectController : public engine::Component {
  public:
    /// Seconds over which the text fades out before it is hidden.
    static constexpr float TEXT_FADE = 0.2f;

    std::shared_ptr<engine::AudioClip> AudioClip;
    float effectTime = 1.0f;
    std::vector<engine::Image*> EffectImages;
    float Seconds = 1.0f;
    /// The number over a picture in the 3D view, or ...
    engine::WorldText* EffectText = nullptr;
    /// ... the number on a panel.
    engine::Text* PanelText = nullptr;
    engine::Rigidbody2D* Rig = nullptr;
    float textTimer = 0.5f;
    EffectAction _effectAction = EffectAction::None;

    /// Shows a value above 0 as a number in `colour`; 0 and below show nothing.
    void SetText(int value, SDL_Color colour);
    /// Shows a text as given.
    void SetText(const std::string& text);
    /// Whether the text is still shown.
    bool IsTextShown() const { return _textShown; }
    /// The text's current opacity, 0..1.
    float TextAlpha() const { return _textAlpha; }

    void Start() override;
    void Update() override;

  private:
    void ApplyText(const std::string& text, const SDL_Color* colour);
    void ApplyAlpha(float alpha);
    bool _textShown = true;
    float _textAlpha = 1.0f;
    float _textTimerStart = 0.5f;
};

}  // namespace game
