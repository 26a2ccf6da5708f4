#pragma once
#include <SDL_pixels.h>

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class World;
class GameObject;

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

  private:
    struct Face {
        Texture* texture;
        Vector3 v[4];
        float u0, v0, u1, v1;
        SDL_Color color;
        float depth;
    };
    struct ClipVertex {
        Vector3 p;
        float u, v;
    };

    void Walk(GameObject& object, const Matrix4& parentToCamera);
    void Emit(const Face& face, DrawList& out);
    void EmitPolygon(const Face& face, const ClipVertex* poly, int count, DrawList& out);

    const Camera* _camera = nullptr;
    float _near = 0.1f, _far = 100.0f, _tanH = 1, _tanV = 1, _normH = 1, _normV = 1;
    float _focal = 1, _cx = 0, _cy = 0;
    std::vector<Face> _faces;
    std::vector<int> _order;
    std::vector<SDL_Vertex> _scratchVertices;
    std::vector<int> _scratchIndices;
    Stats _stats;
};

}  // namespace engine
