#pragma once
#include <SDL_pixels.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class World;
class GameObject;
class WorldRenderer;

/// The 3D pass: walks the active objects, lets each WorldRenderer add its faces in camera space,
/// culls objects outside the view and faces turned away, sorts far to near, subdivides faces close
/// to the camera (so the affine texture mapping does not visibly warp), clips at the near plane,
/// darkens by distance and appends the triangles to a DrawList.
class ScenePass {
  public:
    /// Counts of the last Build, for tests and benchmarks.
    struct Stats {
        int culledObjects = 0;
        int culledFaces = 0;
        int faces = 0;
        int subdividedFaces = 0;
        int triangles = 0;
        int keptFaces = 0;  // of `faces`, those drawn from the kept scenery's standing order
    };

    /// Draws the world as the camera sees it into the list (the camera's viewport, clipped to it).
    void Build(World& world, const Camera& camera, DrawList& out);
    /// Counts of the last build.
    const Stats& stats() const { return _stats; }

    // Used by the renderers while collecting.
    bool SphereVisible(Vector3 cameraCenter, float radius) const;
    /// Adds a face by its camera-space corners (top-left, top-right, bottom-right, bottom-left).
    void AddFace(Texture* texture, const Vector3 corners[4], float u0, float v0, float u1, float v1,
                 SDL_Color color);
    /// Renderers report what they culled themselves.
    void CountCulledObject() { ++_stats.culledObjects; }
    void CountCulledFace() { ++_stats.culledFaces; }

    /// Faces nearer than this many of their own sizes get split (more pieces the nearer they are).
    static constexpr float SUBDIVIDE_RATIO = 2.0f;
    static constexpr int MAX_SUBDIVISIONS = 8;

    /// Scenery whose faces were taken from the last frames instead of collected and cut again.
    int reusedRenderers() const { return _reused; }
    /// How many times the kept scenery's faces were put in order. A frame in which no kept renderer
    /// changed, came or went, and the camera stood still, does not add to it.
    int keptSorts() const { return _keptSorts; }

  private:
    struct Kept;
    struct Face {
        Texture* texture;
        Vector3 v[4];
        float u0, v0, u1, v1;
        SDL_Color color;
        float depth;
        uint32_t walk = 0;  // place among every face of the frame in walking order
        int keptIndex = 0;
        Kept* kept = nullptr;  // the scenery entry the face belongs to, if any
    };
    /// A face of kept scenery with its triangles, cut, projected and fogged once.
    struct KeptFace {
        Face face;
        bool built = false;
        bool subdivided = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    /// What one scenery renderer gave the last time it was collected, and what it depended on.
    struct Kept {
        int renderer = 0;  // instance number
        uint64_t serial = 0;  // new whenever `faces` is filled anew
        Matrix4 localToCamera;
        uint64_t state[16] = {};
        int stateWords = 0;
        int culledObjects = 0, culledFaces = 0;
        uint64_t seen = 0;
        bool captured = false;  // faces kept: the renderer sat still for two frames in a row
        std::vector<KeptFace> faces;
    };
    /// Everything about the camera besides its placement that the kept triangles depend on.
    struct Lens {
        const Camera* camera = nullptr;
        uint64_t world = 0;
        float values[12] = {};
        bool operator==(const Lens&) const = default;
    };
    /// One drawn face of the kept scenery in its standing order, with its stretch of the kept triangles.
    struct KeptDraw {
        uint32_t key;   // inverted depth bits: smaller is farther
        uint32_t slot;  // which entry of `_keptEntries`
        uint32_t face;  // which face of that entry
        Texture* texture;
        int firstVertex, firstIndex;
        uint32_t runEnd;  // first later draw with another texture
    };
    struct ClipVertex {
        Vector3 p;
        float u, v;
    };

    void Walk(GameObject& object, const Matrix4& parentToCamera);
    void CollectScenery(WorldRenderer& renderer, const Matrix4& localToCamera);
    void Emit(const Face& face, DrawList& out);
    Kept& KeptFor(int renderer);
    void NoteReused(Kept& kept);
    void SortKept();
    void EmitKept(uint32_t from, uint32_t to, DrawList& out);
    void SortKeys(std::vector<uint64_t>& keys);
    /// Cuts a face into the scratch lists; false when nothing of it is in view.
    bool Cut(const Face& face, bool* subdivided);
    int AddVertex(const Face& face, const ClipVertex& corner);
    bool OutsideView(const Vector3* points, int count) const;
    /// How much wider than the view the side test is, so rounding never drops an edge-on piece.
    static constexpr float VIEW_MARGIN = 1.02f;
    static constexpr size_t SMALL_SORT = 64;
    enum Outside : uint8_t { BEHIND = 1, RIGHT = 2, LEFT = 4, UP = 8, DOWN = 16 };

    const Camera* _camera = nullptr;
    float _near = 0.1f, _far = 100.0f, _tanH = 1, _tanV = 1, _normH = 1, _normV = 1;
    float _focal = 1, _cx = 0, _cy = 0;
    float _fogStart = 0, _fogEnd = 0, _fogFloor = 1;
    std::vector<Face> _faces;
    std::vector<uint64_t> _order;
    std::vector<uint64_t> _sortBuffer;
    std::vector<SDL_Vertex> _scratchVertices;
    std::vector<int> _scratchIndices;
    static constexpr int GRID = (MAX_SUBDIVISIONS + 1) * (MAX_SUBDIVISIONS + 1);
    ClipVertex _grid[GRID];
    int _gridVertex[GRID];
    uint8_t _gridOutside[GRID];
    Stats _stats;
    std::unordered_map<int, Kept> _kept;  // by the renderer's instance number
    Lens _lens;
    Matrix4 _lastView;
    bool _cameraStill = false;
    uint64_t _build = 0;
    size_t _keptSeen = 0;
    int _reused = 0;
    uint32_t _walk = 0;  // faces met so far this frame, kept ones included

    // Entries met in the last walk, in walking order: the next walk finds each where it was.
    std::vector<Kept*> _walkOrder;
    size_t _walkAt = 0;
    uint64_t _serials = 0;
    // The kept order: the entries reused this frame in walking order (what it was sorted from), where
    // each one's faces fall among all of the frame's faces, and the sorted faces with their triangles.
    std::vector<Kept*> _keptEntries;
    std::vector<uint64_t> _keptSerials;
    std::vector<uint32_t> _keptWalk;
    size_t _keptAt = 0;
    bool _keptChanged = false;
    std::vector<KeptDraw> _keptDraws;
    std::vector<SDL_Vertex> _keptVertices;
    std::vector<int> _keptIndices;
    std::vector<uint64_t> _keptKeys;
    std::vector<uint32_t> _keptFaceEntry;  // sorting scratch: entry slot and face of each key, in pairs
    int _keptFaceCount = 0, _keptTriangles = 0, _keptSubdivided = 0;
    int _keptSorts = 0;
};

}  // namespace engine
