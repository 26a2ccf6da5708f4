#pragma once
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

/// An image the renderers draw from. The pixels stay on the CPU (RGBA, 32 bits) so draw lists can be
/// built without a renderer; the GPU copy is made on first use and refreshed after MarkDirty.
class Texture {
  public:
    enum class Filter { Nearest, Linear };

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Takes ownership of the surface (converted to RGBA32); nullptr when it is null or cannot convert.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, Filter filter = Filter::Nearest);
    /// Loads a PNG (or any format SDL_image reads); on failure returns nullptr and says why.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error,
                                         Filter filter = Filter::Nearest);
    /// A blank, fully transparent image.
    static std::shared_ptr<Texture> Create(int width, int height, Filter filter = Filter::Nearest);
    /// The shared 1x1 white image used for untextured colour fills.
    static Texture* White();

    /// Size in pixels and sampling.
    int width() const { return _width; }
    int height() const { return _height; }
    Filter filter() const { return _filter; }
    /// CPU pixels (RGBA32); call MarkDirty after changing them.
    SDL_Surface* surface() const { return _surface; }
    void MarkDirty() { _dirty = true; }
    /// Only this rectangle changed: the next upload sends it (with any other changed ones, as the
    /// rectangle around them all) instead of the whole image.
    void MarkDirty(int x, int y, int w, int h);
    /// What the next upload will send, as x, y, w, h (the whole image after MarkDirty(), empty when
    /// the GPU copy is current).
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Region&) const = default;
    };
    Region PendingUpload() const;

    /// The GPU copy for this renderer, uploaded when missing or dirty.
    SDL_Texture* Resolve(SDL_Renderer* renderer, int rendererId);

  private:
    Texture() = default;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _gpu = nullptr;
    int _gpuRenderer = 0;
    int _width = 0, _height = 0;
    Filter _filter = Filter::Nearest;
    bool _dirty = true;
    Region _changed;  // the part to send when only part changed (w == 0: nothing)
};

}  // namespace engine
