/*
 * Runs SDL's renderer over a fixed-size canvas texture, backed by a window, a hidden GL window or
 * a plain surface. Both factories end in MakeTarget, which creates that texture and registers the
 * id textures are resolved with. A frame is BeginFrame, then Submit calls, then Present. Submit
 * draws to whatever target is bound and relies on BeginFrame for it; Present leaves the window
 * bound in window mode, so Finish and the readback bind the canvas again themselves.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "engine/render/Screen.h"

namespace engine {

namespace {
std::set<int>& LiveIds() {
    // Never destroyed: textures held in statics ask about their renderer during program exit.
    static auto* ids = new std::set<int>();
    return *ids;
}
// Counts up without reusing ids, so a texture copy made for a destroyed renderer is not taken for
// one of its successor. Starting at 1 keeps 0 for a renderer that never got its target.
int g_nextId = 1;
}  // namespace

bool Renderer::IsAlive(int id) {
    return LiveIds().count(id) != 0;
}

namespace {
// SDL 2.26's software renderer drops textured geometry that crosses its clip rectangle, so for
// that backend the triangles are cut to the rectangle here and drawn unclipped.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    // The bytes promote to int, so a falling channel works too, and the added half rounds to
    // nearest: 200 to 100 at t = 0.25 gives 175.5, stored as 175.
    auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
         mix(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Sutherland-Hodgman: each triangle is cut by the left, right, top and bottom edge in turn, each
// pass feeding the next. Input indices count from the given vertex pointer, output indices from
// the start of outVertices. Corners are copied per triangle, not shared, and both output vectors
// are emptied first, so nothing carries over between batches.
void ClipToRect(const SDL_Vertex* vertices, const int* indices, int indexCount, const SDL_Rect& clip,
                std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
    outVertices.clear();
    outIndices.clear();
    const float x0 = static_cast<float>(clip.x), y0 = static_cast<float>(clip.y);
    const float x1 = static_cast<float>(clip.x + clip.w), y1 = static_cast<float>(clip.y + clip.h);
    for (int i = 0; i + 2 < indexCount; i += 3) {
        // Each edge adds at most one corner to a convex shape, so a triangle ends with at most
        // seven.
        SDL_Vertex poly[12], next[12];
        int n = 3;
        for (int k = 0; k < 3; ++k) poly[k] = vertices[indices[i + k]];
        for (int edge = 0; edge < 4 && n > 0; ++edge) {
            auto inside = [&](const SDL_Vertex& v) {
                switch (edge) {
                    case 0:
                        return v.position.x >= x0;
                    case 1:
                        return v.position.x <= x1;
                    case 2:
                        return v.position.y >= y0;
                    default:
                        return v.position.y <= y1;
                }
            };
            // Called only when one end is inside and the other outside, so the two coordinates
            // differ and the division is never by zero. With x0 = 10, a at 4 and b at 16, t is
            // 0.5. Colour and texture coordinates are cut at the same t.
            auto cross = [&](const SDL_Vertex& a, const SDL_Vertex& b) {
                float t;
                switch (edge) {
                    case 0:
                        t = (x0 - a.position.x) / (b.position.x - a.position.x);
                        break;
                    case 1:
                        t = (x1 - a.position.x) / (b.position.x - a.position.x);
                        break;
                    case 2:
                        t = (y0 - a.position.y) / (b.position.y - a.position.y);
                        break;
                    default:
                        t = (y1 - a.position.y) / (b.position.y - a.position.y);
                        break;
                }
                return Lerp(a, b, t);
            };
            int m = 0;
            // The bound is tested before up to two writes, so m can reach 12 at most, the size of
            // the array.
            for (int k = 0; k < n && m < 11; ++k) {
                const SDL_Vertex& a = poly[k];
                const SDL_Vertex& b = poly[(k + 1) % n];
                bool ain = inside(a), bin = inside(b);
                // A kept corner goes out before the crossing that follows it, which preserves the
                // winding. With all corners outside, m stays 0 and the edge loop ends.
                if (ain) next[m++] = a;
                if (ain != bin) next[m++] = cross(a, b);
            }
            n = m;
            for (int k = 0; k < n; ++k) poly[k] = next[k];
        }
        if (n < 3) continue;
        int base = static_cast<int>(outVertices.size());
        for (int k = 0; k < n; ++k) outVertices.push_back(poly[k]);
        // The piece is convex, so a fan from its first corner covers it: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), each shifted by base.
        for (int k = 1; k + 1 < n; ++k) {
            outIndices.push_back(base);
            outIndices.push_back(base + k);
            outIndices.push_back(base + k + 1);
        }
    }
}
}  // namespace

Renderer::~Renderer() {
    // The id goes first, so IsAlive is already false when SDL frees the textures. A renderer that
    // failed half-way has id 0, for which the erase does nothing.
    LiveIds().erase(_id);
    // Must precede the surface and the window, which the renderer draws into.
    if (_renderer) SDL_DestroyRenderer(_renderer);  // frees the target and every texture made on it
    if (_surface) SDL_FreeSurface(_surface);
    if (_ownsWindow && _window) SDL_DestroyWindow(_window);
    // The video system stays up once started: quitting it unloads the GL driver, whose allocations
    // then read as leaks from an unknown module, and the next renderer would load it all again.
}

const char* Renderer::KindName() const {
    switch (_kind) {
        case Kind::Window:
            return "window";
        case Kind::HeadlessGl:
            return "headless-opengl";
        case Kind::Software:
            return "software";
    }
    // Reached only if _kind holds a value outside the enum.
    return "?";
}

bool Renderer::MakeTarget(std::string* error) {
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT);
    if (!_target) {
        if (error) *error = std::string("cannot create the canvas target: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeLinear);
    // The id is taken only once the target exists, so a renderer without a canvas never counts as
    // alive.
    _id = g_nextId++;
    LiveIds().insert(_id);
    return true;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->_kind = Kind::Window;
    // _ownsWindow stays false: the caller keeps the window and must destroy it after this
    // renderer.
    r->_window = window;
    r->_renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r->_renderer)
        r->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r->_renderer) {
        if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // Dropping r runs the destructor, which frees the SDL renderer made above.
    if (!r->MakeTarget(error)) return nullptr;
    return r;
}

// Tries OpenGL on a hidden window first and drops to a software renderer on a surface if any GL
// step fails. A GL attempt may leave text in error although the fallback succeeds, so success is
// told by the returned pointer.
std::unique_ptr<Renderer> Renderer::CreateHeadless(std::string* error, bool allowGl) {
    std::unique_ptr<Renderer> r(new Renderer());
    // For comparing the two paths on a machine that has GL.
    if (const char* force = std::getenv("ANVILDEEP_SOFTWARE_RENDERER"); force && *force && *force != '0')
        allowGl = false;
    if (allowGl) {
        // If the program already started the video system, its driver is used as it is; the
        // offscreen hint matters only when starting it here.
        bool videoReady = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        if (!videoReady) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            r->_ownsVideo = videoReady;
        }
        if (videoReady) {
            // One hidden GL window lives as long as the process: SDL unloads the GL driver with the last
            // GL window, and loading it again for every off-screen renderer is slow (and the driver's
            // allocations would then read as leaks from an unloaded module).
            static SDL_Window* anchor = SDL_CreateWindow("gl", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            (void)anchor;
            r->_window = SDL_CreateWindow("canvas", 0, 0, Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            r->_ownsWindow = r->_window != nullptr;
            if (r->_window) {
                // SDL reads this hint when it creates a renderer, so it has to be set before the
                // call.
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
                r->_renderer =
                    SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
                SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
            }
        }
        if (r->_renderer) {
            r->_kind = Kind::HeadlessGl;
            if (r->MakeTarget(error)) return r;
            // The renderer goes before its window, and the pointer is cleared so that the check
            // after the software attempt sees only that attempt's result.
            SDL_DestroyRenderer(r->_renderer);
            r->_renderer = nullptr;
        }
        // No GL here: fall back to the software renderer below.
        if (r->_ownsWindow) SDL_DestroyWindow(r->_window);
        // Cleared so the destructor does not destroy the window a second time.
        r->_window = nullptr;
        r->_ownsWindow = false;
    }
    r->_kind = Kind::Software;
    r->_surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
    if (r->_surface) r->_renderer = SDL_CreateSoftwareRenderer(r->_surface);
    // Covers both failures: without a surface no renderer was attempted and the pointer is still
    // null.
    if (!r->_renderer) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    if (!r->MakeTarget(error)) return nullptr;
    return r;
}

void Renderer::BeginFrame(SDL_Color clear) {
    SDL_SetRenderTarget(_renderer, _target);
    // Submit assumes that no clip rectangle is set when it starts.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

// Draws the batches in list order, since later ones paint over earlier ones. A batch's indices
// count from its own firstVertex, hence the shifted vertex pointer. Clipped batches take one of
// two ways: cut on the CPU for the software kind, or SDL's clip rectangle for the others.
void Renderer::Submit(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    // Tracks whether SDL holds a clip rectangle, so it is lifted only when an unclipped batch
    // follows or the list ends.
    bool clipped = false;
    for (const DrawBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clipped && _kind == Kind::Software) {
            if (clipped) SDL_RenderSetClipRect(_renderer, nullptr);
            clipped = false;
            ClipToRect(vertices.data() + b.firstVertex, indices.data() + b.firstIndex, b.indexCount, b.clip,
                       _clipVertices, _clipIndices);
            // Nothing of the batch lies inside its rectangle, so its texture need not be resolved
            // either.
            if (_clipIndices.empty()) continue;
            SDL_Texture* tex = b.texture ? b.texture->Resolve(_renderer, _id) : nullptr;
            SDL_RenderGeometry(_renderer, tex, _clipVertices.data(), static_cast<int>(_clipVertices.size()),
                               _clipIndices.data(), static_cast<int>(_clipIndices.size()));
            continue;
        }
        if (b.clipped) {
            SDL_RenderSetClipRect(_renderer, &b.clip);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            clipped = false;
        }
        // Without a texture SDL fills the triangles with the vertex colours alone.
        SDL_Texture* tex = b.texture ? b.texture->Resolve(_renderer, _id) : nullptr;
        SDL_RenderGeometry(_renderer, tex, vertices.data() + b.firstVertex, b.vertexCount,
                           indices.data() + b.firstIndex, b.indexCount);
    }
    if (clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

Letterbox Renderer::letterbox() const {
    int w = Screen::CANVAS_WIDTH, h = Screen::CANVAS_HEIGHT;
    // The size is in output pixels, which can differ from window units on high-density displays.
    // It is asked for on each call, so a resized window is fitted at the next Present.
    if (_kind == Kind::Window) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Letterbox(w, h, Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT);
}

void Renderer::Present() {
    if (_kind != Kind::Window) {
        // Sends SDL's queued commands to the backend without waiting for them; Finish is the call
        // that waits.
        SDL_RenderFlush(_renderer);
        return;
    }
    // The canvas is the source of the copy below, so it cannot stay the target. The window remains
    // bound afterwards, and drawing needs BeginFrame again.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // The copy covers only the viewport; this clear paints the bars black and removes the previous
    // frame's leftovers.
    SDL_RenderClear(_renderer);
    Letterbox box = letterbox();
    SDL_RenderCopy(_renderer, _target, nullptr, &box.viewport());
    SDL_RenderPresent(_renderer);
}

void Renderer::Finish() {
    SDL_SetRenderTarget(_renderer, _target);
    // Reading a pixel back makes the driver finish everything queued before it.
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    // The final 4 is the pitch: one RGBA32 pixel is four bytes.
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

SDL_Surface* Renderer::ReadPixels() {
    // The canvas texture keeps its picture after Present, so a readback works before or after it.
    // The canvas stays bound on return.
    SDL_SetRenderTarget(_renderer, _target);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Screen::CANVAS_WIDTH, Screen::CANVAS_HEIGHT, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    SDL_Surface* s = ReadPixels();
    if (!s) {
        if (error) *error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    // The canvas is opaque; a PNG viewer should not show the clear colour's alpha.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    // Written beside the target and renamed over it, so a reader never sees half a picture.
    const std::string partial = path + ".partial" + std::to_string(std::random_device()());
    // The random suffix keeps two writers of the same path from sharing a partial file.
    int rc = IMG_SavePNG(s, partial.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write '" + path + "': " + IMG_GetError();
        std::remove(partial.c_str());
        return false;
    }
    // Both names lie in one directory, so the rename need not cross file systems.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        // The message is built before the cleanup, because std::remove may overwrite errno.
        if (error) *error = "cannot write '" + path + "': " + std::strerror(errno);
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
