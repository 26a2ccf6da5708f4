#pragma once
#include <array>
#include <string>

#include "RgbaImage.h"

namespace artbuild {

/// One finished sprite: its pixels, where it came from and which sheet it goes to.
struct SpriteArt {
    std::string Id;
    std::string Sheet;
    std::string File;
    int Line = 0;
    RgbaImage Image;
    bool HasSlice = false;
    std::array<int, 4> Slice{};  // left, top, right, bottom borders in pixels
};

}  // namespace artbuild
