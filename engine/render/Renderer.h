#pragma once
#include <SDL_pixels.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

/// Draws DrawLists with SDL_Renderer into a canvas-sized target texture, then shows it letterboxed in
/// the window. Headless it renders off screen (OpenGL through EGL, or the software renderer).
class Renderer {
  public:
    enum class Kind { Window, HeadlessGl, Software };

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The accelerated renderer of a window (software when no accelerated one exists).
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, std::string* error);
    /// An off-screen renderer: SDL's "offscreen" video driver with OpenGL when `allowGl` and available,
    /// otherwise the software renderer on a surface. Needs no X server.
    static std::unique_ptr<Renderer> CreateHeadless(std::string* error, bool allowGl = true);
    /// True while the renderer with this id exists (textures use it to know their GPU copy is valid).
    static bool IsAlive(int id);

    /// Which backend this is, its name for logs, the SDL renderer and this renderer's id.
    Kind kind() const { return _kind; }
    const char* KindName() const;
    SDL_Renderer* sdl() const { return _renderer; }
    int id() const { return _id; }

    /// Starts a frame on the canvas target, cleared to the colour.
    void BeginFrame(SDL_Color clear);
    /// Rasterizes the list onto the canvas target.
    void Submit(const DrawList& list);
    /// Shows the canvas in the window with letterbox bars (headless: only finishes the work).
    void Present();
    /// Waits until every submitted command is done (benchmarks and screenshots).
    void Finish();
    /// The canvas pixels as an RGBA32 surface (caller frees), or nullptr.
    SDL_Surface* ReadPixels();
    /// Writes the canvas as PNG; false with a reason on failure.
    bool SaveScreenshot(const std::string& path, std::string* error);
    /// Letterbox of the window (identity when headless).
    Letterbox letterbox() const;

  private:
    Renderer() = default;
    bool MakeTarget(std::string* error);

    Kind _kind = Kind::Software;
    int _id = 0;
    SDL_Window* _window = nullptr;
    bool _ownsWindow = false;
    bool _ownsVideo = false;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _target = nullptr;
    std::vector<SDL_Vertex> _clipVertices;
    std::vector<int> _clipIndices;
};

}  // namespace engine
