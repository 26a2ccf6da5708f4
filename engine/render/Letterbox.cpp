/*
 * Fits a canvas into a window, centred and undistorted, and maps window positions back to canvas
 * units through the scale and viewport the constructor settles.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return;
    // The smaller ratio fits both ways: a 720x1280 canvas in a 1080x1280 window gets scale 1 and
    // side bars of 180.
    _scale = std::min(static_cast<float>(windowWidth) / canvasWidth,
                      static_cast<float>(windowHeight) / canvasHeight);
    int w = static_cast<int>(std::lround(canvasWidth * _scale));
    int h = static_cast<int>(std::lround(canvasHeight * _scale));
    _viewport = {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

Vector2 Letterbox::WindowToCanvas(float windowX, float windowY) const {
    return {(windowX - _viewport.x) / _scale, (windowY - _viewport.y) / _scale};
}

bool Letterbox::Contains(float windowX, float windowY) const {
    return windowX >= _viewport.x && windowX < _viewport.x + _viewport.w && windowY >= _viewport.y &&
           windowY < _viewport.y + _viewport.h;
}

}  // namespace engine
