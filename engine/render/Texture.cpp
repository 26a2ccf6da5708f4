/*
 * Holds an image as a CPU surface in RGBA32 and mirrors it into a texture of one renderer at a
 * time. Load and Create go through FromSurface, which fixes the pixel format the rest relies on.
 * MarkDirty only records a change; Resolve makes the texture if needed, sends what was recorded
 * and clears the record.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Renderer.h"

namespace engine {

Texture::~Texture() {
    // A renderer frees its textures itself when it goes; only free ours while it lives.
    if (_gpu && Renderer::IsAlive(_gpuRenderer)) SDL_DestroyTexture(_gpu);
    if (_surface) SDL_FreeSurface(_surface);
}

// The surface is either adopted as it is or freed after the conversion, even a failed one, so
// callers must not free it.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, Filter filter) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_surface = rgba;
    t->_width = rgba->w;
    t->_height = rgba->h;
    t->_filter = filter;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error, Filter filter) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = "cannot read image '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    auto t = FromSurface(s, filter);
    if (!t && error) *error = "cannot convert image '" + path + "': " + SDL_GetError();
    return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Filter filter) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return FromSurface(s, filter);
}

Texture* Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1);
        SDL_FillRect(t->surface(), nullptr, 0xFFFFFFFFu);
        return t;
    }();
    return white.get();
}

SDL_Texture* Texture::Resolve(SDL_Renderer* renderer, int rendererId) {
    // A texture belongs to the renderer that made it, so another id drops it; if the old renderer
    // is gone, only the pointer is cleared.
    if (_gpu && _gpuRenderer != rendererId) {
        if (Renderer::IsAlive(_gpuRenderer)) SDL_DestroyTexture(_gpu);
        _gpu = nullptr;
    }
    if (!_gpu) {
        _gpu = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
        if (!_gpu) return nullptr;
        _gpuRenderer = rendererId;
        SDL_SetTextureBlendMode(_gpu, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_gpu,
                                _filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // A new texture has no defined content, so the whole image must be sent whatever _changed
        // holds.
        _dirty = true;
    }
    if (_dirty) {
        SDL_UpdateTexture(_gpu, nullptr, _surface->pixels, _surface->pitch);
    } else if (_changed.w > 0) {
        const SDL_Rect r{_changed.x, _changed.y, _changed.w, _changed.h};
        // With pitch 256, x 10 and y 3 the rectangle starts at byte 3 * 256 + 10 * 4 = 808.
        const auto* first = static_cast<const Uint8*>(_surface->pixels) + r.y * _surface->pitch + r.x * 4;
        SDL_UpdateTexture(_gpu, &r, first, _surface->pitch);
    }
    _dirty = false;
    _changed = {};
    return _gpu;
}

void Texture::MarkDirty(int x, int y, int w, int h) {
    // Clips to the image so the upload stays inside the surface: at width 64, x 60 with w 10
    // covers 60 to 64.
    const int x0 = std::clamp(x, 0, _width), y0 = std::clamp(y, 0, _height);
    const int x1 = std::clamp(x + w, 0, _width), y1 = std::clamp(y + h, 0, _height);
    if (x1 <= x0 || y1 <= y0) return;
    if (_changed.w == 0) {
        _changed = {x0, y0, x1 - x0, y1 - y0};
        return;
    }
    // {2, 2, 4, 4} joined with {10, 2, 2, 2} gives {2, 2, 10, 4}, gap included.
    const int ux0 = std::min(x0, _changed.x), uy0 = std::min(y0, _changed.y);
    const int ux1 = std::max(x1, _changed.x + _changed.w), uy1 = std::max(y1, _changed.y + _changed.h);
    _changed = {ux0, uy0, ux1 - ux0, uy1 - uy0};
}

Texture::Region Texture::PendingUpload() const {
    if (_dirty) return {0, 0, _width, _height};
    return _changed;
}

}  // namespace engine
