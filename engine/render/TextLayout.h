#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

/// Where text sits inside its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One glyph image placed in the text box (origin top left of the box, y down).
struct GlyphQuad {
    Texture* page = nullptr;
    PixelRect src;
    float x = 0, y = 0, w = 0, h = 0;
};

/// How to lay text out.
struct TextLayoutSettings {
    int size = 24;
    float boxWidth = 0, boxHeight = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line distance
};

/// The placed glyphs of one string.
struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    float width = 0, height = 0;  // extent of the laid-out text
};

/// Lays out UTF-8 text: explicit line breaks, wrapping by the Unicode line-breaking rules with
/// Japanese phrases kept whole when they fit (a word longer than the box is broken where it
/// overflows), line spacing and alignment.
class TextLayout {
  public:
    /// Lays out the text into `out` (cleared first).
    static void Build(Font& font, std::string_view utf8, const TextLayoutSettings& settings,
                      TextLayoutResult* out);
    /// Decodes UTF-8; malformed bytes become U+FFFD so bad text shows instead of vanishing.
    static std::vector<uint32_t> Decode(std::string_view utf8);
    /// Number of characters (code points) in UTF-8 text.
    static size_t CodepointCount(std::string_view utf8);
    /// Appends a code point as UTF-8.
    static void Append(std::string& out, uint32_t codepoint);
};

}  // namespace engine
