#pragma once
#include <vector>

#include "RgbaImage.h"
#include "SpriteArt.h"

namespace artbuild {

/// Draws every sprite, grouped by id prefix and labelled, at the size a phone shows it, for artists to
/// review.
class ContactSheet {
public:
    static constexpr int WIDTH = 1600;

    /// One picture of all sprites (ordered as given); 9-slice sprites are also shown stretched and tiles
    /// repeated 3x3.
    /// zoom > 0 draws every sprite at that zoom instead of the size-based one (the sheet then grows wider
    /// when a sprite needs it).
    static RgbaImage Render(const std::vector<const SpriteArt*>& sprites, int zoom = 0);
    /// The sprite stretched to width x height by its 9-slice borders (corners kept, edges and centre
    /// repeated).
    static RgbaImage NineSlice(const SpriteArt& art, int width, int height);
    /// The integer zoom the sheet uses for a sprite of this size.
    static int ZoomFor(int width, int height);
};

}  // namespace artbuild
