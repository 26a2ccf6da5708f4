/*
 * Objects here keep two caches in step with their source data: whether they are active in the
 * hierarchy, and which component roles they hold. Creation and destruction are passed on to the
 * world, while attaching components and switching objects on or off happen here. A switch first
 * refreshes the cached flags of the subtree and only then runs the component callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int instanceId)
    : _world(world), _name(std::move(name)), _instanceId(instanceId), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current()->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Current()->Find(nameOrPath);
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->_world.Destroy(object);
}

void GameObject::Destroy(Component* component) {
    // A component that was never attached has no object, and is ignored just like null.
    if (component && component->_gameObject) component->_gameObject->_world.Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->_world.DontDestroyOnLoad(object);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.parent();
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;  // nothing below can have changed either
    _activeInHierarchy = now;
    for (Transform* child : _transform.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::RebuildRoles() {
    // The old roles and slots are kept so that the transform is notified only if the rebuild
    // changed something.
    const uint16_t roles = _roles;
    Component* slots[SLOTTED_ROLE_COUNT];
    std::copy(std::begin(_slots), std::end(_slots), slots);
    _roles = 0;
    for (Component*& slot : _slots) slot = nullptr;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        _roles |= c->_role;
        // Slot i serves the role with bit 1 << i: Canvas is 1 << 1 and uses slot 1, while Graphic,
        // 1 << 6, lies past the last slot, 5. The earliest attached live component wins.
        for (int i = 0; i < SLOTTED_ROLE_COUNT; ++i)
            if ((c->_role & (1u << i)) && !_slots[i]) _slots[i] = c.get();
    }
    if (roles != _roles || !std::equal(std::begin(_slots), std::end(_slots), slots))
        _transform.ChangedAsChild();
}

bool GameObject::IsPersistent() const {
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts; one set on a child has no effect here.
    return t->gameObject()._persistent;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    _transform.ChangedAsChild();
    RefreshActiveInHierarchy();
    // Under an inactive parent the effective state stays false, so no callbacks run.
    if (_activeInHierarchy != wasActive) PropagateActiveChange(wasActive);
}

void GameObject::PropagateActiveChange(bool wasActive) {
    bool nowActive = !wasActive;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (nowActive) {
            if (c->_enabled) c->OnEnable();
        } else {
            // Deactivation ends the object's routines.
            c->StopAllRoutines();
            // A disabled component gets no OnDisable, although its routines have been stopped too.
            if (c->_enabled) c->OnDisable();
        }
    }
    // A child that is itself switched off was inactive before and stays so, hence its whole
    // subtree is skipped.
    for (Transform* child : _transform.children())
        if (child->gameObject()._activeSelf) child->gameObject().PropagateActiveChange(wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_instanceId = _world._nextInstanceId++;
    // Role is virtual, so it is read here, once the derived object is fully constructed, and
    // cached for later checks.
    raw->_role = static_cast<uint16_t>(raw->Role());
    _roles |= raw->_role;
    for (int i = 0; i < SLOTTED_ROLE_COUNT; ++i)
        if ((raw->_role & (1u << i)) && !_slots[i]) _slots[i] = raw;
    _components.push_back(std::move(component));
    if (raw->_role) _transform.ChangedAsChild();
    _world.RegisterComponent(raw);
    raw->Awake();
    // Checked after Awake, which may have disabled or destroyed the component or deactivated its
    // object.
    if (activeInHierarchy() && raw->_enabled && !raw->_destroyed) raw->OnEnable();
}

}  // namespace engine
