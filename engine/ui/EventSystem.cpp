/*
 * Turns raw pointer calls into press, drag, tap and long-press events for one handler, and passes
 * typed text to one focused field. PointerDown picks the press and drag targets through
 * FindPressTarget; later calls reuse them until PointerUp or CancelPointer clears them. Handlers
 * can destroy objects, so stored targets go through StillAlive before later use. Tick must run
 * regularly for long presses to fire and for a dead field to lose focus.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TouchArea.h"

namespace engine {

namespace {
// Nearest handler at or above the object that satisfies `want`.
template <typename Pred>
PointerHandler* FindHandler(GameObject* object, Component** owner, Pred want) {
    // The search starts at the object itself. When nothing matches, *owner is left untouched, so
    // callers set it to null first.
    for (Transform* t = &object->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled() && want(*h)) {
                *owner = c.get();
                return h;
            }
        }
    }
    return nullptr;
}

void CollectTouchAreas(GameObject& o, std::vector<TouchArea*>& out) {
    // An inactive or destroyed object hides its whole subtree, while a disabled TouchArea only
    // drops itself.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    if (auto* t = o.GetComponent<TouchArea>(); t && t->enabled()) out.push_back(t);
    for (Transform* c : o.transform().children()) CollectTouchAreas(c->gameObject(), out);
}
}  // namespace

EventSystem::EventSystem(World& world) : _previous(_current), _world(world) {
    _current = this;
}

EventSystem::~EventSystem() {
    // A system that is not the current one leaves the newer one in place.
    if (_current == this) _current = _previous;
}

bool EventSystem::StillAlive(Component* c, int objectId) const {
    // A handler's object may have been destroyed (and freed) between press and release.
    if (!c) return false;
    // The pointer may dangle, so it is only compared, not followed, until it turns up among the
    // components of the object with that id. A disabled component counts as gone too.
    GameObject* o = _world.FindByInstanceId(objectId);
    if (!o || o->IsDestroyed()) return false;
    for (const auto& own : o->components())
        if (own.get() == c) return c->isActiveAndEnabled();
    return false;
}

EventSystem::Target EventSystem::FindPressTarget(Vector2 pos, PointerHandler** drag,
                                                 Component** dragComponent) {
    *drag = nullptr;
    *dragComponent = nullptr;
    // Laid out anew for each lookup, so a handler that has just changed the UI is taken into
    // account.
    _pass.Layout(_world);
    const auto& hits = _pass.hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->Contains(pos)) continue;
        Target t;
        // Press and drag handlers are searched separately and can differ: a press may go to a
        // button while the drag goes to a parent that handles dragging.
        t.handler =
            FindHandler(it->object, &t.component, [](const PointerHandler& h) { return h.HandlesPress(); });
        *drag =
            FindHandler(it->object, dragComponent, [](const PointerHandler& h) { return h.HandlesDrag(); });
        t.interactable = t.handler && t.handler->IsInteractable();
        if (t.component) t.objectId = t.component->gameObject().GetInstanceID();
        return t;  // the topmost element blocks whatever lies below, handler or not
    }
    // Nothing on the UI: pictures in the 3D view, nearest first.
    Camera* camera = Camera::main();
    if (!camera) return {};
    std::vector<TouchArea*> areas;
    for (GameObject* root : _world.Roots()) CollectTouchAreas(*root, areas);
    TouchArea* best = nullptr;
    float bestDepth = std::numeric_limits<float>::max();
    // ScreenRect is compared with y running down: on a canvas 1000 high, y 300 becomes 700.
    Vector2 px{pos.x, Screen::CANVAS_HEIGHT - pos.y};
    for (TouchArea* area : areas) {
        auto* picture = area->gameObject().GetComponent<BillboardRenderer>();
        SDL_FRect r;
        float depth = 0;
        if (!picture || !picture->ScreenRect(*camera, &r, &depth)) continue;
        // Right and bottom edges are exclusive, so touching pictures do not both match; at equal
        // depth the first one found stays.
        if (!(px.x >= r.x && px.x < r.x + r.w && px.y >= r.y && px.y < r.y + r.h) || depth >= bestDepth)
            continue;
        // The point lies inside the rectangle, so its width and height are above zero and the
        // divisions give 0 up to 1.
        if (area->followShape &&
            !picture->OpaqueAt((px.x - r.x) / r.w, (px.y - r.y) / r.h, area->alphaThreshold))
            continue;
        best = area;
        bestDepth = depth;
    }
    if (!best) return {};
    return {best, best, best->IsInteractable(), best->gameObject().GetInstanceID()};
}

// Also returns the object of a control that is not interactable, since that one still takes the
// press.
GameObject* EventSystem::Raycast(Vector2 position) {
    PointerHandler* drag;
    Component* dragComponent;
    Target t = FindPressTarget(position, &drag, &dragComponent);
    return t.component ? &t.component->gameObject() : nullptr;
}

void EventSystem::PointerDown(Vector2 pos) {
    if (_pressed) CancelPointer();
    _pressed = true;
    _dragging = false;
    _longFired = false;
    _pressTime = Time::unscaledTime();
    _pressPos = _lastPos = pos;
    _press = FindPressTarget(pos, &_drag, &_dragComponent);
    _dragObjectId = _dragComponent ? _dragComponent->gameObject().GetInstanceID() : 0;
    // Done before OnPointerDown, so a focus set by that handler is kept.
    if (_focused && (!_press.component || _press.component != static_cast<Component*>(_focused)))
        Focus(nullptr);
    PointerEvent e{pos, pos, {0, 0}};
    if (_press.handler && _press.interactable) _press.handler->OnPointerDown(e);
}

void EventSystem::PointerMove(Vector2 pos) {
    if (!_pressed) return;
    PointerEvent e{pos, _pressPos, pos - _lastPos};
    _lastPos = pos;
    if (!_dragging) {
        Vector2 d = pos - _pressPos;
        // At the default threshold of 20, a move of (12, 16) has length 20 and starts a drag; (12,
        // 15) is about 19.2 and does not.
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        _dragging = true;
        // A drag cancels the tap; the pressed control lets go unless it is the one dragged.
        if (_press.handler && _press.interactable && _press.handler != _drag &&
            StillAlive(_press.component, _press.objectId))
            _press.handler->OnPointerUp(e);
        if (_drag && StillAlive(_dragComponent, _dragObjectId) && _drag->IsInteractable()) {
            _drag->OnBeginDrag(e);
            // The first OnDrag carries the movement held back by the threshold: a press at x 100
            // moved to 110 and then 125 reports 25, not 15.
            e.delta = pos - _pressPos;
        }
    }
    if (_drag && StillAlive(_dragComponent, _dragObjectId) && _drag->IsInteractable()) _drag->OnDrag(e);
}

void EventSystem::PointerUp(Vector2 pos) {
    if (!_pressed) return;
    // A release at a new position counts as a move first, so it can still become a drag instead of
    // a tap.
    if (pos.x != _lastPos.x || pos.y != _lastPos.y) PointerMove(pos);
    _pressed = false;
    PointerEvent e{pos, _pressPos, {0, 0}};
    if (_dragging) {
        // IsInteractable is not asked here, so a control locked during the drag still learns that
        // it ended.
        if (_drag && StillAlive(_dragComponent, _dragObjectId)) _drag->OnEndDrag(e);
        // A control that is both pressed and dragged was not released when the drag began, so it
        // is released now.
        if (_press.handler == _drag && _press.interactable && StillAlive(_press.component, _press.objectId))
            _press.handler->OnPointerUp(e);
    } else if (_press.handler && _press.interactable && StillAlive(_press.component, _press.objectId)) {
        _press.handler->OnPointerUp(e);
        // A tap needs the release over the same control; a long press already answered.
        PointerHandler* dummyDrag;
        Component* dummyComponent;
        // Looked up after OnPointerUp, which may have moved or destroyed things; that is also why
        // StillAlive is asked again.
        Target under = FindPressTarget(pos, &dummyDrag, &dummyComponent);
        if (!_longFired && under.component == _press.component &&
            StillAlive(_press.component, _press.objectId))
            _press.handler->OnPointerClick(e);
    }
    _press = {};
    _drag = nullptr;
    _dragComponent = nullptr;
}

void EventSystem::CancelPointer() {
    // OnPointerUp without OnPointerClick lets a button drop its pressed look without running its
    // actions.
    if (_pressed && _press.handler && _press.interactable && StillAlive(_press.component, _press.objectId))
        _press.handler->OnPointerUp(PointerEvent{_lastPos, _pressPos, {0, 0}});
    _pressed = _dragging = false;
    _press = {};
    _drag = nullptr;
    _dragComponent = nullptr;
}

void EventSystem::Tick() {
    if (_focused && !StillAlive(_focused, _focusedObjectId)) Focus(nullptr);
    if (!_pressed || _dragging || _longFired || !_press.handler || !_press.interactable) return;
    // The tiny margin keeps rounding from delaying a press that has lasted exactly
    // longPressSeconds.
    if (Time::unscaledTime() - _pressTime + 1e-9 < longPressSeconds) return;
    // Set even if the target is gone, so each press gets one attempt; it also stops PointerUp from
    // sending a click.
    _longFired = true;
    if (StillAlive(_press.component, _press.objectId))
        _press.handler->OnLongPress(PointerEvent{_lastPos, _pressPos, {0, 0}});
}

void EventSystem::Focus(InputField* field) {
    if (field == _focused) return;
    InputField* old = _focused;
    int oldId = _focusedObjectId;
    // Stored before the callbacks, so they already see the new field in focused(); the old id is
    // kept to check the old field.
    _focused = field;
    _focusedObjectId = field ? field->gameObject().GetInstanceID() : 0;
    if (old && StillAlive(old, oldId)) old->SetFocused(false);
    if (field) field->SetFocused(true);
    if (onTextInputWanted) onTextInputWanted(field != nullptr);
}

void EventSystem::TextInput(std::string_view utf8) {
    if (_focused && StillAlive(_focused, _focusedObjectId)) _focused->AppendInput(utf8);
}

void EventSystem::Backspace() {
    if (_focused && StillAlive(_focused, _focusedObjectId)) _focused->Backspace();
}

void EventSystem::Submit() {
    Focus(nullptr);
}

}  // namespace engine
