#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

/// Pixel rectangle inside a texture.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// A picture cut from a texture, with optional 9-slice borders in pixels (left, bottom, right, top).
class Sprite {
  public:
    /// An empty sprite (draws as plain colour).
    Sprite() = default;
    /// The whole texture as one sprite.
    explicit Sprite(std::shared_ptr<Texture> texture);
    /// A rectangle of a texture.
    Sprite(std::shared_ptr<Texture> texture, PixelRect rect);

    /// A new shared sprite of a whole texture (nullptr for a null texture).
    static std::shared_ptr<Sprite> Of(std::shared_ptr<Texture> texture);

    /// The texture and the rectangle cut from it.
    Texture* texture() const { return _texture.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return _texture; }
    const PixelRect& rect() const { return _rect; }
    /// Normalized texture coordinates of the rectangle (u0, v0, u1, v1).
    void UV(float* u0, float* v0, float* u1, float* v1) const;

    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    /// True when 9-slice borders are set.
    bool HasBorder() const { return borderLeft || borderBottom || borderRight || borderTop; }

  private:
    std::shared_ptr<Texture> _texture;
    PixelRect _rect;
};

}  // namespace engine
