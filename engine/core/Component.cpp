/*
 * Owns the routines started on a component and moves them forward, besides handling its enabled
 * state. StartRoutine runs a routine's first part at once, and AdvanceRoutines continues the rest
 * on later passes. Stopping only marks a slot; frames are freed when the depth counter, shared by
 * all components, shows that no routine is running.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frames of stopped routines are freed only when no routine is on the call stack,
// so a routine may stop itself or others without destroying a running frame.
int g_routineDepth = 0;
// Ids start at 1 because StartRoutine returns 0 for a routine that did not start.
RoutineId g_nextRoutineId = 1;

// Tied to scope, so the depth drops again however the block is left.
struct DepthGuard {
    DepthGuard() { ++g_routineDepth; }
    ~DepthGuard() { --g_routineDepth; }
};
}  // namespace

Component::~Component() {
    DestroyRoutines();
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the hooks run, so they see the new state. On an inactive object only the flag
    // changes.
    _enabled = enabled;
    if (_gameObject && _gameObject->activeInHierarchy() && !_destroyed) {
        if (enabled)
            OnEnable();
        else
            OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!_gameObject || _destroyed || !_gameObject->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the object '" +
                        (_gameObject ? _gameObject->name() : std::string("?")) +
                        "' is inactive or destroyed");
        return 0;
    }
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = g_nextRoutineId++;
    // Stored before the first run, so a StopAllRoutines call made inside the routine reaches it
    // too.
    _routines.push_back({id, h, false});
    {
        DepthGuard guard;
        Routine::Kick(h);
    }
    if (g_routineDepth == 0) {
        // Looked up again by id, since the routine may have started others and moved the vector's
        // elements. If it was started from within another routine, this is skipped and a later
        // sweep frees it.
        auto it = std::find_if(_routines.begin(), _routines.end(), [id](auto& s) { return s.id == id; });
        if (it != _routines.end() && (it->handle.done() || it->stopped)) {
            it->handle.destroy();
            _routines.erase(it);
        }
    }
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& slot : _routines)
        if (slot.id == id) slot.stopped = true;
}

void Component::StopAllRoutines() {
    for (auto& slot : _routines) slot.stopped = true;
}

bool Component::IsRoutineRunning(RoutineId id) const {
    for (auto& slot : _routines)
        if (slot.id == id) return !slot.stopped && !slot.handle.done();
    return false;
}

int Component::RunningRoutineCount() const {
    int n = 0;
    for (auto& slot : _routines)
        if (!slot.stopped && !slot.handle.done()) ++n;
    return n;
}

void Component::AdvanceRoutines() {
    if (_routines.empty()) return;
    // A disabled component keeps its routines; an inactive object has none running.
    if (!_destroyed && _gameObject->activeInHierarchy()) {
        // Routines started during this pass wait for the next frame.
        size_t count = _routines.size();
        // The saved count leaves out routines added during the pass; the size check covers a list
        // that has shrunk.
        for (size_t i = 0; i < count && i < _routines.size(); ++i) {
            if (_routines[i].stopped || _routines[i].handle.done()) continue;
            // Copied out because the routine may grow the vector, which would leave a reference
            // into it dangling.
            Routine::Handle h = _routines[i].handle;
            DepthGuard guard;
            Routine::Advance(h);  // a finished routine is freed below
        }
    }
    // Also reached for inactive objects, so their stopped routines are still freed.
    if (g_routineDepth == 0) {
        std::vector<RoutineSlot> keep;
        keep.reserve(_routines.size());
        for (auto& slot : _routines) {
            if (slot.stopped || slot.handle.done())
                slot.handle.destroy();
            else
                keep.push_back(slot);
        }
        _routines.swap(keep);
    }
}

// Frees frames whatever the depth, so none of these routines may be running when it is called.
void Component::DestroyRoutines() {
    for (auto& slot : _routines)
        if (slot.handle) slot.handle.destroy();
    _routines.clear();
}

}  // namespace engine
