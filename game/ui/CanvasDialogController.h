#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class AnimatedDialog;

/// The generic message dialog: a text, an optional icon and a close button.
class CanvasDialogController : public engine::Component {
  public:
    engine::Text* InfoText = nullptr;
    engine::Image* IconImage = nullptr;
    AnimatedDialog* _animatedDialog = nullptr;
    /// Closing removes the dialog (the default) ...
    bool _isDestroy = true;
    /// ... or only hides it, for a dialog a scene keeps and shows again.
    bool _isDenable = false;

    /// Shows a message with an icon (a null icon hides the icon slot).
    void ShowInfo(const std::string& info, std::shared_ptr<engine::Sprite> icon);
    /// Shows a message and keeps the icon as it is.
    void ShowInfo(const std::string& info);
    /// Runs once when the player closes the dialog (what follows the message).
    std::function<void()> OnClosed;

    /// Cancel sound, then removes or hides the dialog as configured.
    void ButtonClose();
};

}  // namespace game
