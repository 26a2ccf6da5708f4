#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class World;
class GameObject;

/// The UI pass: lays out every active Canvas tree (layout groups first, then anchors), applies
/// CanvasGroup alpha and RectMask clipping, draws the Graphics in hierarchy order and records the
/// pointer targets in the same order (last = topmost).
class UiPass {
  public:
    /// An element that catches the pointer, with the clip it is seen through.
    struct Hit {
        GameObject* object = nullptr;
        Rect rect;
        bool clipped = false;
        Rect clip;
        /// True when the point is inside the element and its clip.
        bool Contains(Vector2 p) const { return rect.Contains(p) && (!clipped || clip.Contains(p)); }
    };

    /// Layout and pointer targets only.
    void Layout(World& world) { Run(world, nullptr); }
    /// Layout, pointer targets and drawing.
    void Build(World& world, DrawList& out) { Run(world, &out); }
    /// Pointer targets of the last run, bottom first; graphics drawn by the last build.
    const std::vector<Hit>& hits() const { return _hits; }
    int graphicsDrawn() const { return _graphicsDrawn; }

  private:
    struct State {
        Rect parentRect;
        CanvasSpace space;
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    void Run(World& world, DrawList* out);
    void FindCanvases(GameObject& object);
    void Walk(GameObject& object, const State& state);

    DrawList* _out = nullptr;
    std::vector<Hit> _hits;
    struct CanvasEntry {
        GameObject* object;
        int order;
    };
    std::vector<CanvasEntry> _canvases;
    std::vector<RectTransform*> _groupChildren;  // reused: a group arranges before its children recurse
    int _graphicsDrawn = 0;
};

}  // namespace engine
