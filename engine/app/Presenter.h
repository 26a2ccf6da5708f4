#pragma once
#include <memory>
#include <string>

#include "engine/app/FrameBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;

/// Puts frames on a Renderer: builds the draw list, rasterizes it, shows it, and writes screenshots.
class Presenter {
  public:
    /// Presents through the given renderer.
    explicit Presenter(std::unique_ptr<Renderer> renderer) : _renderer(std::move(renderer)) {}
    /// A presenter on an off-screen renderer (OpenGL through EGL when allowed and present, else software).
    static std::unique_ptr<Presenter> CreateHeadless(std::string* error, bool allowGl = true);

    /// Builds and rasterizes the world's current state onto the canvas.
    void Render(World& world);
    /// Shows the canvas (windowed) or finishes the work (headless).
    void Present() { _renderer->Present(); }
    /// Renders the world now and writes the canvas as PNG.
    bool Screenshot(World& world, const std::string& path, std::string* error);

    /// The renderer, the frame builder and the last draw list.
    Renderer& renderer() { return *_renderer; }
    const FrameBuilder& builder() const { return _builder; }
    const DrawList& drawList() const { return _list; }

  private:
    std::unique_ptr<Renderer> _renderer;
    FrameBuilder _builder;
    DrawList _list;
};

}  // namespace engine
