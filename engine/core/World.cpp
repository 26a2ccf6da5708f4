/*
 * Owns the objects and drives each frame through input, starts, updates, routines, destruction,
 * callbacks, scene change and rendering. Destroy only marks objects or queues components;
 * RunDestruction later calls OnDestroy and frees them, so pointers held during updates stay usable
 * until that phase. A scene load is likewise just noted, then carried out after destruction by
 * dooming the non-persistent roots and running the builder. The component lists and the id map
 * hold raw pointers, so they are purged before their targets go.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

// Worlds nest: the one current before is remembered and comes back when this one ends. The clock
// is shared by all worlds, so it restarts here.
World::World() : _previous(_current) {
    _current = this;
    Time::Reset();
}

World::~World() {
    Clear();
    if (_current == this) _current = _previous;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), _nextInstanceId++);
    GameObject* raw = object.get();
    _objects.push_back(std::move(object));
    _objectsById.emplace(raw->_instanceId, raw);
    _rootsChanged = true;
    if (parent) raw->transform().SetParent(parent);
    return raw;
}

void World::Destroy(GameObject* object) {
    if (!object || object->_pendingDestroy) return;
    // Set before the recursion, so an object already doomed is skipped together with the walk
    // below it.
    object->_pendingDestroy = true;
    object->transform().ChangedAsChild();
    _destroyRequested = true;
    _rootsChanged = true;
    for (Transform* child : object->transform().children()) Destroy(&child->gameObject());
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    // The same component may be queued twice, because _destroyed is set only in RunDestruction,
    // which skips the repeats.
    _destroyedComponents.push_back(component);
    _destroyRequested = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    Transform* t = &object->transform();
    while (t->parent()) t = t->parent();
    // Only the root is marked, since RunSceneChange looks at the flag on roots alone; the whole
    // tree therefore survives.
    t->gameObject()._persistent = true;
}

GameObject* World::FindPath(std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : _objects) {
        // Several roots may share a name. If the rest of the path fails under one, or ends at an
        // inactive object that is not wanted, the search goes on with the next.
        if (o->_pendingDestroy || o->transform().parent() || o->name() != rootName) continue;
        Transform* t = o->transform().Find(rest);
        if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, false);
    for (auto& o : _objects)
        if (!o->_pendingDestroy && o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, true);
    for (auto& o : _objects)
        if (!o->_pendingDestroy && o->name() == nameOrPath) return o.get();
    return nullptr;
}

GameObject* World::FindByInstanceId(int id) const {
    auto it = _objectsById.find(id);
    // A doomed object stays in the map until RunDestruction, hence the extra check.
    return it != _objectsById.end() && !it->second->_pendingDestroy ? it->second : nullptr;
}

const std::vector<GameObject*>& World::Roots() const {
    if (_rootsChanged) {
        _roots.clear();
        for (auto& o : _objects)
            if (!o->_pendingDestroy && !o->transform().parent()) _roots.push_back(o.get());
        _rootsChanged = false;
    }
    return _roots;
}

void World::RegisterScene(std::string name, SceneBuilder builder) {
    _scenes[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return _scenes.find(name) != _scenes.end();
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been built yet");
        return;
    }
    // A second request before the change replaces the first.
    _pendingScene = std::string(name);
}

void World::LoadSceneImmediately(std::string_view name) {
    LoadScene(name);
    RunSceneChange();
}

void World::RegisterComponent(Component* component) {
    _components.push_back(component);
    _pendingStart.push_back(component);
}

void World::Frame(double unscaledDelta) {
    MakeCurrent();
    Time::BeginFrame(unscaledDelta);
    if (inputPhase) inputPhase();
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunDestruction();
    if (!_atFrameEnd.empty()) RunFrameEndCallbacks();
    RunSceneChange();
    if (renderPhase) renderPhase();
}

void World::CallAtFrameEnd(std::function<void()> callback) {
    _atFrameEnd.push_back(std::move(callback));
}

void World::RunFrameEndCallbacks() {
    // Swapped out first: a callback may ask for another, which waits for the next frame.
    _running.swap(_atFrameEnd);
    for (auto& callback : _running) callback();
    _running.clear();
}

void World::Step(int frames, double step) {
    for (int i = 0; i < frames; ++i) Frame(step);
}

void World::RunFor(double seconds, double step) {
    // The small margin absorbs rounding in the summed steps, so one second at 1/60 does not cost a
    // 61st frame. The step must be above zero for the loop to end.
    double end = Time::unscaledTime() + seconds - 1e-9;
    while (Time::unscaledTime() < end) Frame(step);
}

void World::RunStarts() {
    // A component waits here until its object is active; Start runs once, before its first Update.
    // Swapped, never moved out, so neither list gives its buffer up between frames.
    _startingNow.swap(_pendingStart);
    // Components added by a Start go to _pendingStart, not to the list being walked, so they start
    // next frame at the earliest.
    for (Component* c : _startingNow) {
        if (c->_destroyed || c->_started) continue;
        if (!c->isActiveAndEnabled()) {
            _pendingStart.push_back(c);
            continue;
        }
        c->_started = true;
        c->Start();
    }
    _startingNow.clear();
}

void World::RunUpdates() {
    // Walked by index because an Update may add components and reallocate the list. Those are
    // reached in this same loop but skipped, as they have not started.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_started && c->isActiveAndEnabled()) c->Update();
    }
}

void World::RunRoutines() {
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->AdvanceRoutines();
}

void World::RunDestruction() {
    while (_destroyRequested) {
        _destroyRequested = false;
        // Children attached after their parent was doomed go with it.
        for (size_t i = 0; i < _objects.size(); ++i)
            if (_objects[i]->_pendingDestroy)
                for (Transform* child : _objects[i]->transform().children()) Destroy(&child->gameObject());
        // The Destroy calls just above set the flag again, but this round already covers those
        // objects. From here on, a set flag means OnDestroy asked for more.
        _destroyRequested = false;
        std::vector<Component*> doomed;
        // Taken into a local list so that OnDestroy can queue further components without
        // disturbing the walk.
        doomed.swap(_destroyedComponents);
        for (auto& o : _objects)
            if (o->_pendingDestroy)
                for (auto& c : o->_components) doomed.push_back(c.get());
        for (Component* c : doomed) {
            // A component can appear here twice, when queued itself and also held by a doomed
            // object, or again in a later round; OnDestroy must run once.
            if (c->_destroyed) continue;
            c->_destroyed = true;
            if (c->_gameObject) c->_gameObject->RebuildRoles();
            c->DestroyRoutines();
            c->OnDestroy();
        }
        // OnDestroy may have asked for more; those are handled by the next round.
        if (_destroyRequested) continue;
        // These lists must let go of destroyed components before the erasures below remove them
        // from their objects.
        std::erase_if(_components, [](Component* c) { return c->_destroyed; });
        std::erase_if(_pendingStart, [](Component* c) { return c->_destroyed; });
        for (auto& o : _objects) {
            if (o->_pendingDestroy) {
                if (Transform* parent = o->transform().parent();
                    parent && !parent->gameObject()._pendingDestroy) {
                    // Takes the object out of the living parent's child list, which would
                    // otherwise keep a dangling pointer. Under a doomed parent this is needless,
                    // as both go together.
                    o->transform().SetParent(nullptr);
                }
            } else {
                std::erase_if(o->_components, [](auto& c) { return c->_destroyed; });
            }
        }
        // Ids are read from the objects, so the map is cleaned before they are freed.
        for (auto& o : _objects)
            if (o->_pendingDestroy) _objectsById.erase(o->_instanceId);
        std::erase_if(_objects, [](auto& o) { return o->_pendingDestroy; });
        _rootsChanged = true;
    }
}

void World::RunSceneChange() {
    if (!_pendingScene) return;
    std::string name = std::move(*_pendingScene);
    // Emptied before the teardown and the build, so a LoadScene made from OnDestroy or from the
    // builder is kept for the end of the next frame.
    _pendingScene.reset();
    for (auto& o : _objects)
        if (!o->transform().parent() && !o->_persistent) Destroy(o.get());
    // Run at once, so the old scene's objects are gone before the builder creates new ones.
    RunDestruction();
    BuildScene(name);
}

void World::BuildScene(const std::string& name) {
    // Set first, so the builder already sees its own scene as the active one.
    _activeScene = name;
    auto it = _scenes.find(name);
    if (it != _scenes.end() && it->second) it->second(*this);
}

void World::Clear() {
    // Ignores _persistent, unlike a scene change. Registered scenes stay, so the world can load
    // again afterwards.
    for (auto& o : _objects) Destroy(o.get());
    RunDestruction();
    _components.clear();
    _pendingStart.clear();
    _pendingScene.reset();
}

}  // namespace engine
