/*
 * Turns the running time into a hue from 0 to 1 and writes it to the text as red, green and blue,
 * keeping the text's own alpha.
 */
#include "game/ui/TextRainbow.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void TextRainbow::Update() {
    if (!TargetText) return;
    float hue = std::fmod(static_cast<float>(engine::Time::time()) * speed + offset, 1.0f);
    // fmod keeps the sign of its first argument, so a negative speed or offset can give a hue
    // below 0.
    if (hue < 0) hue += 1;
    // Full saturation and value: one channel at 1, one at 0, one ramping.
    const float h6 = hue * 6;
    // A hue of 0.25 gives h6 = 1.5, so sector 1 with f = 0.5: red 0.5, green 1, blue 0.
    const int sector = static_cast<int>(h6) % 6;
    const float f = h6 - std::floor(h6);
    float r = 0, g = 0, b = 0;
    switch (sector) {
        case 0:
            r = 1, g = f;
            break;
        case 1:
            r = 1 - f, g = 1;
            break;
        case 2:
            g = 1, b = f;
            break;
        case 3:
            g = 1 - f, b = 1;
            break;
        case 4:
            r = f, b = 1;
            break;
        default:
            r = 1, b = 1 - f;
            break;
    }
    auto c = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    TargetText->color = {c(r), c(g), c(b), TargetText->color.a};
}

}  // namespace game
