#pragma once
#include <SDL_rect.h>

#include "engine/core/MathTypes.h"

namespace engine {

/// The logical canvas fitted into a window of another shape: scaled as large as fits, centred,
/// with bars on the two remaining sides (the AspectKeeper rule).
class Letterbox {
  public:
    /// An empty letterbox (no window yet).
    Letterbox() = default;
    /// Fits a canvas of one size into a window of another.
    Letterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight);

    /// Where the canvas lands in the window, in window pixels.
    const SDL_Rect& viewport() const { return _viewport; }
    /// Window pixels per canvas pixel.
    float scale() const { return _scale; }
    /// Window pixel to canvas pixel (origin top left, y down); points on the bars map outside the canvas.
    Vector2 WindowToCanvas(float windowX, float windowY) const;
    /// True when the window point lies on the canvas rather than on a bar.
    bool Contains(float windowX, float windowY) const;

  private:
    SDL_Rect _viewport{0, 0, 0, 0};
    float _scale = 1;
};

}  // namespace engine
