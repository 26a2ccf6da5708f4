#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class World;
class GameObject;
class LayoutGroup;

/// The UI pass: lays out every active Canvas tree (layout groups first, then anchors), applies
/// CanvasGroup alpha and RectMask clipping, draws the Graphics in hierarchy order and records the
/// pointer targets in the same order (last = topmost). Layout runs only where something changed:
/// a rectangle whose values, parent rectangle, offset or scale moved, a layout group whose values,
/// rectangle, children or children's sizes changed, a text whose string, settings or box changed.
/// The results live in the components, so any pass (the frame's, a press's, a test's) sees them.
class UiPass {
  public:
    /// What the last run had to lay out again (zero everywhere on a frame where nothing changed).
    struct LayoutWork {
        int rects = 0;   // RectTransform layouts
        int groups = 0;  // layout groups that placed their children
        int texts = 0;   // texts laid out while drawing
        int total() const { return rects + groups + texts; }
    };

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
    const LayoutWork& laidOut() const { return _work; }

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
    void LayOut(RectTransform& rt, const State& parent);
    void Arrange(GameObject& object, RectTransform& rt, LayoutGroup& group, const State& parent);

    DrawList* _out = nullptr;
    std::vector<Hit> _hits;
    struct CanvasEntry {
        GameObject* object;
        int order;
    };
    std::vector<CanvasEntry> _canvases;
    std::vector<RectTransform*> _groupChildren;  // reused: a group arranges before its children recurse
    int _graphicsDrawn = 0;
    LayoutWork _work;
};

}  // namespace engine
