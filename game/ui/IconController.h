#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

/// An icon with optional back picture, caption, text and selection frame; it can pulse a growing,
/// fading copy of itself for emphasis or shrink away and remove itself.
class IconController : public engine::Component {
  public:
    std::string _iconID;
    engine::RectTransform* IconTransform = nullptr;
    engine::Image* BackImage = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* CaptionText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Image* SelectImage = nullptr;
    bool IsEmphasis = false;
    engine::GameObject* emphasisIcon = nullptr;
    float deleteTime = 1;
    float EmphasisSize = 3;
    bool Effect = false;
    float effectSpeed = 2;
    float effectCount = 0.1f;

    /// Each setter fills the parts this icon has and the arguments give; absent parts are skipped.
    void SetIcon(std::shared_ptr<engine::Sprite> icon);
    void SetIcon(std::shared_ptr<engine::Sprite> icon, const std::string* caption);
    void SetIcon(std::shared_ptr<engine::Sprite> back, std::shared_ptr<engine::Sprite> icon,
                 const std::string* caption, const std::string* info);
    void SetSize(float x, float y);
    void ShowSelect(bool on);
    /// Starts the emphasis pulse: a copy of the icon picture that grows and fades over `deleteTime`.
    void SetEmphasis();
    engine::Image* GetIconImage() const { return IconImage; }
    const std::string& IconID() const { return _iconID; }

    void Update() override;

  private:
    // Kept as floats: a byte per step would round small frame steps away.
    float _emphasisAlpha = 1;
    float _effectAlpha = -1;
};

}  // namespace game
