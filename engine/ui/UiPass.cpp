/*
 * Finds the outermost enabled canvases, sorts them and walks each tree from parent to child. On
 * the way down, State carries the parent rectangle, space, alpha, raycast blocking and clip, while
 * each object is laid out, drawn and recorded as a pointer target. Run starts by clearing the
 * previous hits and counters, so the accessors describe the latest run only. With a null draw list
 * the same walk does layout and targets without drawing.
 */
#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"

namespace engine {

namespace {
// Callers stop at an object that fails this, so its whole subtree is skipped too.
bool Alive(const GameObject& o) {
    return o.activeSelf() && !o.IsDestroyed();
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give size 0 instead of a negative one: spans 0 to 10 and 20 to
    // 30 yield x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_Rect ToPixelClip(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(Screen::CANVAS_HEIGHT - r.yMax()));
    int x1 = static_cast<int>(std::ceil(r.xMax()));
    int y1 = static_cast<int>(std::ceil(Screen::CANVAS_HEIGHT - r.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

// A disabled canvas does not end the search; enabled ones below it are still found.
void UiPass::FindCanvases(GameObject& object) {
    if (!Alive(object)) return;
    if (auto* c = object.Slot<Canvas>(ComponentRole::Canvas); c && c->enabled()) {
        _canvases.push_back({&object, c->sortingOrder});
        return;  // a canvas inside a canvas is drawn as part of the outer one
    }
    for (Transform* child : object.transform().children()) FindCanvases(child->gameObject());
}

void UiPass::Run(World& world, DrawList* out) {
    _out = out;
    _hits.clear();
    _canvases.clear();
    _graphicsDrawn = 0;
    _work = {};
    for (GameObject* root : world.Roots()) FindCanvases(*root);
    // The sort must be stable: canvases of equal order keep their hierarchy order, so the later
    // one is drawn on top.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) { return a.order < b.order; });
    const Rect full{0, 0, static_cast<float>(Screen::CANVAS_WIDTH),
                    static_cast<float>(Screen::CANVAS_HEIGHT)};
    for (const CanvasEntry& canvas : _canvases) {
        if (auto* rt = canvas.object->Slot<RectTransform>(ComponentRole::RectTransform)) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
            rt->SetAnchoredPosition({0, 0});
        }
        State s;
        s.parentRect = full;
        Walk(*canvas.object, s);
    }
    // Lifts the last clip so that it does not cut off what is drawn into the list afterwards.
    if (_out) _out->SetClip(nullptr);
}

void UiPass::LayOut(RectTransform& rt, const State& parent) {
    if (!rt.NeedsLayout(parent.parentRect, parent.space)) return;
    rt.Layout(parent.parentRect, parent.space);
    ++_work.rects;
}

// Needs rt laid out already, because its rectangle decides whether the group has to place its
// children again.
void UiPass::Arrange(GameObject& object, RectTransform& rt, LayoutGroup& group, const State& parent) {
    const uint32_t revision = object.transform().childrenRevision();
    if (!rt.childChanged() && !group.NeedsArrange(rt.rect(), revision)) return;
    std::vector<RectTransform*>& children = _groupChildren;
    children.clear();
    for (Transform* child : object.transform().children())
        if (Alive(child->gameObject()))
            if (auto* crt = child->gameObject().Slot<RectTransform>(ComponentRole::RectTransform))
                children.push_back(crt);
    if (group.fitToContent()) {
        const Padding& pad = group.padding();
        Vector2 size = group.ContentSize(children, rt.rect().width - pad.left - pad.right);
        Vector2 own = rt.sizeDelta();
        // The size is fitted on one axis, and only where both anchors coincide; a stretched axis
        // takes its size from the parent.
        if (group.FitsWidth() && rt.anchorMin().x == rt.anchorMax().x) own.x = size.x;
        if (!group.FitsWidth() && rt.anchorMin().y == rt.anchorMax().y) own.y = size.y;
        rt.SetSizeDelta(own);
        // The fitted size must reach rt.rect() before the group places children inside it.
        LayOut(rt, parent);
    }
    group.Arrange(rt, children);
    // Placing the children flagged this object; what they were placed for is recorded instead.
    rt.ClearChildChanged();
    group.MarkArranged(rt.rect(), revision);
    ++_work.groups;
}

// State is copied for each object, so changes reach its descendants but not its siblings. An
// object without a RectTransform passes the parent's rectangle and space on.
void UiPass::Walk(GameObject& object, const State& parent) {
    if (!Alive(object)) return;
    State s = parent;
    RectTransform* rt = object.Slot<RectTransform>(ComponentRole::RectTransform);
    if (rt) {
        // Must come before LayOut, which resolves the insets written here into a rectangle.
        if (auto* safe = object.Slot<SafeArea>(ComponentRole::SafeArea); safe && safe->enabled()) safe->Apply();
        LayOut(*rt, parent);
        if (auto* group = object.Slot<LayoutGroup>(ComponentRole::LayoutGroup); group && group->enabled())
            Arrange(object, *rt, *group, parent);
        // Read only now, because Arrange may have resized the rectangle.
        s.parentRect = rt->rect();
        s.space = rt->space();
    }
    if (auto* g = object.Slot<CanvasGroup>(ComponentRole::CanvasGroup); g && g->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Once a group stops blocking
        // raycasts, a group further down cannot turn it on again.
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.blocks = s.blocks && g->blocksRaycasts;
    }
    if (rt) {
        if (object.HasRole(ComponentRole::Graphic)) {
            for (const auto& c : object.components()) {
                if (!GameObject::Is(*c, ComponentRole::Graphic) || c->IsDestroyed()) continue;
                auto* graphic = static_cast<Graphic*>(c.get());
                if (!graphic->enabled()) continue;
                if (_out && s.alpha > 0) {
                    SDL_Rect px = ToPixelClip(s.clip);
                    _out->SetClip(s.clipped ? &px : nullptr);
                    UiDrawContext ctx;
                    ctx.out = _out;
                    ctx.rectTransform = rt;
                    ctx.alpha = s.alpha;
                    ctx.textsLaidOut = &_work.texts;
                    graphic->Populate(ctx);
                    ++_graphicsDrawn;
                }
                // Independent of drawing and alpha: an invisible graphic with raycastTarget still
                // catches the pointer.
                if (graphic->raycastTarget && s.blocks)
                    _hits.push_back({&object, rt->worldRect(), s.clipped, s.clip});
            }
        }
        // Set after the object's own graphics, so a mask clips its descendants but not itself;
        // nested masks narrow to their overlap.
        if (auto* mask = object.Slot<RectMask>(ComponentRole::RectMask); mask && mask->enabled()) {
            s.clip = s.clipped ? Intersect(s.clip, rt->worldRect()) : rt->worldRect();
            s.clipped = true;
        }
    }
    // Children come after their parent in both the draw list and the hits, which puts them on top.
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), s);
}

}  // namespace engine
