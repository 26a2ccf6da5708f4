#pragma once
#include <SDL_pixels.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AnimatedDialog;

/// Small builders shared by the panel templates: rectangles, art from the sprite index, localized
/// labels, buttons and the animated window shell every dialog uses.
class UiFactory {
  public:
    /// The sprite of the artist's index, or nullptr (logged once per missing ID).
    static std::shared_ptr<engine::Sprite> GetSprite(const std::string& id);
    /// The fixed screen label `key` in the current language; empty (and logged) when missing.
    static std::string UiText(std::string_view key);

    /// A UI object anchored at one point of its parent.
    static engine::GameObject* Rect(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 size,
                                    engine::Vector2 position = {0, 0});
    /// A UI object stretched over its parent with insets.
    static engine::GameObject* Stretch(const std::string& name, engine::Transform* parent, float inset = 0);
    /// Draws a sprite of the index on the object (9-sliced when it has borders). A missing sprite falls
    /// back to the white `ui_solid` tinted with `tint`, so the screen never shows a stray placeholder.
    static engine::Image* Picture(engine::GameObject* object, const std::string& spriteId,
                                  SDL_Color tint = {255, 255, 255, 255});
    /// A text on a new stretched child; `text` is shown as given (already localized).
    static engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               int fontSize, SDL_Color colour,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    /// A framed button with a localized caption `key` that calls `onClick`.
    static engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                                      std::string_view key, const std::string& spriteId,
                                      engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                      std::function<void()> onClick);
    /// A picture button without a caption (close crosses, arrows).
    static engine::Button* IconButton(const std::string& name, engine::Transform* parent,
                                      const std::string& spriteId, engine::Vector2 anchor,
                                      engine::Vector2 size, engine::Vector2 position,
                                      std::function<void()> onClick);

    /// The shell of an animated dialog: an inactive root (its own top canvas when `parent` is null)
    /// holding a dimming backdrop that swallows taps and a framed "Window" of `size`, animated by
    /// "Shown"/"Hidden" states. `layoutPanel` names the layout file its timings come from.
    struct Shell {
        engine::GameObject* root = nullptr;
        engine::GameObject* window = nullptr;
        AnimatedDialog* dialog = nullptr;
    };
    static Shell DialogShell(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             std::string_view layoutPanel);
};

}  // namespace game
