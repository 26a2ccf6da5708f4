/*
 * Gathers triangles into one vertex array and one index array, cut into batches where the texture
 * or clip changes. The adding methods get their batch from BatchFor before they append, and only
 * the last batch can grow, so drawing order is call order and each batch's data stays contiguous.
 * SetClip must therefore come before the shapes it applies to.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clipped = false;
}

void DrawList::SetClip(const SDL_Rect* clip) {
    _clipped = clip != nullptr;
    if (clip) _clip = *clip;
}

DrawBatch& DrawList::BatchFor(Texture* texture) {
    // Replaced before the comparison below, so neighbouring untextured shapes share a batch.
    if (!texture) texture = Texture::White();
    if (!_batches.empty()) {
        DrawBatch& last = _batches.back();
        // The stored rectangle counts only while clipping is on; a leftover one does not split
        // unclipped batches.
        bool sameClip =
            last.clipped == _clipped && (!_clipped || (last.clip.x == _clip.x && last.clip.y == _clip.y &&
                                                       last.clip.w == _clip.w && last.clip.h == _clip.h));
        if (last.texture == texture && sameClip) return last;
    }
    DrawBatch b;
    b.texture = texture;
    b.clipped = _clipped;
    b.clip = _clip;
    b.firstVertex = static_cast<int>(_vertices.size());
    b.firstIndex = static_cast<int>(_indices.size());
    _batches.push_back(b);
    return _batches.back();
}

void DrawList::AddQuad(Texture* texture, const SDL_FPoint pos[4], float u0, float v0, float u1, float v1,
                       SDL_Color color) {
    DrawBatch& b = BatchFor(texture);
    // Indices count from the batch's first vertex, not the list's: the second quad of a batch gets
    // 4, 5, 6, 4, 6, 7.
    int base = b.vertexCount;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) _vertices.push_back(SDL_Vertex{pos[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    b.vertexCount += 4;
    b.indexCount += 6;
}

void DrawList::AddRect(Texture* texture, float x, float y, float w, float h, float u0, float v0, float u1,
                       float v1, SDL_Color color) {
    const SDL_FPoint p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    AddQuad(texture, p, u0, v0, u1, v1, color);
}

void DrawList::AddTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, int indexBase) {
    DrawBatch& b = BatchFor(texture);
    // May be negative: with 8 vertices in the batch and an indexBase of 100, base is -92 and index
    // 100 becomes 8.
    const int base = b.vertexCount - indexBase;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    // Grown once, then written: the 3D pass adds thousands of faces a frame.
    const size_t at = _indices.size();
    _indices.resize(at + static_cast<size_t>(indexCount));
    int* out = _indices.data() + at;
    for (int i = 0; i < indexCount; ++i) out[i] = base + indices[i];
    b.vertexCount += vertexCount;
    b.indexCount += indexCount;
}

}  // namespace engine
