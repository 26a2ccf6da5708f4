#pragma once
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// A run of triangles drawn with one texture and one clip rectangle.
struct DrawBatch {
    Texture* texture = nullptr;
    bool clipped = false;
    SDL_Rect clip{};
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
};

/// Triangles for one frame in canvas pixels (origin top left, y down), grouped into batches that share
/// texture and clip. Building it needs no renderer; the Renderer submits it.
class DrawList {
  public:
    /// Empties the list for the next frame (keeping its memory).
    void Clear();
    /// Clips everything added afterwards to the rectangle (nullptr: no clipping).
    void SetClip(const SDL_Rect* clip);
    /// Adds a quad; corners in order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(Texture* texture, const SDL_FPoint pos[4], float u0, float v0, float u1, float v1,
                 SDL_Color color);
    /// Adds an axis-aligned quad.
    void AddRect(Texture* texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                 SDL_Color color);
    /// Adds triangles; indices are relative to the given vertices, less `indexBase` (for a stretch cut
    /// out of a longer list whose indices count from that list's start).
    void AddTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, int indexBase = 0);

    /// The contents, for the renderer and for tests.
    const std::vector<SDL_Vertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    const std::vector<DrawBatch>& batches() const { return _batches; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

  private:
    DrawBatch& BatchFor(Texture* texture);
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawBatch> _batches;
    bool _clipped = false;
    SDL_Rect _clip{};
};

}  // namespace engine
