#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace artbuild {

/// One straight-alpha colour as stored in the PNG sheets.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

/// A plain RGBA pixel buffer the builder draws into before saving it.
class RgbaImage {
public:
    RgbaImage() = default;
    /// A width x height image filled with one colour.
    RgbaImage(int width, int height, Rgba fill = {});

    /// Size in pixels.
    int width() const { return _width; }
    int height() const { return _height; }
    /// All pixels, row by row from the top left.
    const std::vector<Rgba>& pixels() const { return _pixels; }

    /// The pixel at (x, y); transparent black outside the image.
    Rgba Get(int x, int y) const;
    /// Sets the pixel at (x, y); writes outside the image are ignored.
    void Set(int x, int y, Rgba colour);
    /// Copies src with its top-left corner at (x, y), nearest-neighbour scaled by an integer factor.
    void Blit(const RgbaImage& src, int x, int y, int scale = 1);
    /// Like Blit, but blends src over what is already there (for the contact sheet's checkerboard).
    void BlendOver(const RgbaImage& src, int x, int y, int scale = 1);
    /// Fills a rectangle clipped to the image.
    void FillRect(int x, int y, int w, int h, Rgba colour);

    /// Writes the image as a PNG file; false with a reason in *error on failure.
    bool SavePng(const std::string& path, std::string* error) const;
    /// Reads a PNG file (used by tests and by nothing in the game); false with a reason on failure.
    static bool LoadPng(const std::string& path, RgbaImage* out, std::string* error);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Rgba> _pixels;
};

}  // namespace artbuild
