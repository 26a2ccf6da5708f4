#pragma once
#include <string_view>

#include "RgbaImage.h"

namespace artbuild {

/// A 3x5 pixel font for the contact sheet's labels (upper-case letters, digits, '_', '-', '.', ':').
class PixelFont {
public:
    static constexpr int GLYPH_WIDTH = 3;
    static constexpr int GLYPH_HEIGHT = 5;
    static constexpr int ADVANCE = 4;

    /// Draws text with its top-left corner at (x, y), each font pixel scale x scale; lower case is drawn
    /// upper.
    static void Draw(RgbaImage& image, int x, int y, std::string_view text, Rgba colour, int scale);
    /// Width in image pixels of text drawn at scale.
    static int Width(std::string_view text, int scale);
};

}  // namespace artbuild
