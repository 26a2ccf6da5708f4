#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

/// A checked reference to a scene object or one of its components. It keeps the instance number
/// and asks the world that made the target, so it reads null once the target is gone, even when a
/// new object took the freed memory. What a record or a later frame keeps of a scene uses this
/// instead of a raw pointer.
template <class T>
class ObjectRef {
    static_assert(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                  "ObjectRef points at a GameObject or a Component");

  public:
    ObjectRef() = default;
    ObjectRef(T* target) { Set(target); }  // NOLINT: converting from a pointer reads naturally
    ObjectRef& operator=(T* target) {
        Set(target);
        return *this;
    }

    /// The target while it lives in the current world, else null.
    T* Get() const {
        World* world = World::Current();
        if (!_objectId || !world || world->Serial() != _worldSerial) return nullptr;
        GameObject* object = world->FindByInstanceId(_objectId);
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<T*>(object);
        } else {
            // The id named exactly this component when it was set, so the cast is to its own type.
            for (const auto& component : object->components())
                if (component->GetInstanceID() == _componentId && !component->IsDestroyed())
                    return static_cast<T*>(component.get());
            return nullptr;
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    /// The instance number a save writes: the target's while it lives, 0 otherwise.
    int SavedInstanceID() const {
        T* target = Get();
        return target ? target->GetInstanceID() : 0;
    }
    /// Forgets the target.
    void Reset() { *this = ObjectRef(); }

  private:
    void Set(T* target) {
        if (!target) {
            Reset();
            return;
        }
        GameObject* object;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            object = target;
        } else {
            object = &target->gameObject();
            _componentId = target->GetInstanceID();
        }
        _objectId = object->GetInstanceID();
        _worldSerial = object->world().Serial();
    }

    uint64_t _worldSerial = 0;
    int _objectId = 0;
    int _componentId = 0;
};

}  // namespace engine
