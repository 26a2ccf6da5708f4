/*
 * Holds pixels row by row behind bounds-checked access and exchanges them with PNG files through
 * SDL. Blit, BlendOver and FillRect write through Set, so whatever hangs over an edge is clipped
 * without checks of their own. SavePng and LoadPng return false on failure and fill *error if it
 * is given.
 */
#include "RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

namespace artbuild {

// Negative sizes become 0, giving an empty image. The pixel count uses the clamped members, so
// they must stay declared before _pixels.
RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixels(static_cast<size_t>(_width) * _height, fill) {}

Rgba RgbaImage::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void RgbaImage::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * _width + x] = colour;
}

void RgbaImage::Blit(const RgbaImage& src, int x, int y, int scale) {
    // Dividing by scale repeats each source pixel: at scale 2, columns 4 and 5 both read source
    // column 2. Alpha is copied too, so transparent source pixels erase what was there.
    for (int sy = 0; sy < src.height() * scale; ++sy)
        for (int sx = 0; sx < src.width() * scale; ++sx) Set(x + sx, y + sy, src.Get(sx / scale, sy / scale));
}

void RgbaImage::BlendOver(const RgbaImage& src, int x, int y, int scale) {
    for (int sy = 0; sy < src.height() * scale; ++sy) {
        for (int sx = 0; sx < src.width() * scale; ++sx) {
            Rgba s = src.Get(sx / scale, sy / scale);
            // Skipping clear pixels leaves the destination's own alpha alone; the write below
            // would force it to 255.
            if (s.a == 0) continue;
            Rgba d = Get(x + sx, y + sy);
            auto mix = [&](uint8_t a, uint8_t b) {
                // Source 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150, rounded
                // down. The sum is done in int, so it cannot overflow a byte.
                return static_cast<uint8_t>((a * s.a + b * (255 - s.a)) / 255);
            };
            Set(x + sx, y + sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
        }
    }
}

void RgbaImage::FillRect(int x, int y, int w, int h, Rgba colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) Set(xx, yy, colour);
}

bool RgbaImage::SavePng(const std::string& path, std::string* error) const {
    if (_width == 0 || _height == 0) {
        if (error) *error = "cannot save an empty image";
        return false;
    }
    // The buffer is laid out byte by byte as R, G, B, A, which SDL names ABGR8888 on little-endian hosts.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(_pixels.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The surface borrows _pixels rather than owning them, so freeing it leaves the image intact.
    // It is freed before rc is tested so that both outcomes release it.
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool RgbaImage::LoadPng(const std::string& path, RgbaImage* out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    // Conversion fixes the byte order to R, G, B, A whatever the file used, which the reads below
    // rely on. The loaded surface is no longer needed even if this fails.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return false;
    }
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            image.Set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_UnlockSurface(rgba);
    // The pixels have been copied into image by now, and *out is assigned only after this, so a
    // failed load leaves it unchanged.
    SDL_FreeSurface(rgba);
    *out = std::move(image);
    return true;
}

}  // namespace artbuild
