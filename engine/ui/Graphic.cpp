/*
 * Converts canvas rectangles to y-down pixels and mixes a graphic's colour with its tint and
 * alpha.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

void UiDrawContext::ToPixels(const Rect& r, float* x, float* y, float* w, float* h) {
    *x = r.x;
    *y = Screen::CANVAS_HEIGHT - (r.y + r.height);
    *w = r.width;
    *h = r.height;
}

SDL_Color Graphic::FinalColor(float alpha) const {
    // Adding 127 rounds to nearest: 100 * 190 gives 19127 / 255 = 75, where plain division gives
    // 74.
    auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    SDL_Color c{mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b), mul(color.a, tint.a)};
    c.a = static_cast<Uint8>(std::clamp(c.a * alpha, 0.0f, 255.0f) + 0.5f);
    return c;
}

}  // namespace engine
