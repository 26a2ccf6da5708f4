#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

/// A named object in the scene: a Transform, an active flag and a list of components.
/// Objects are owned by the World; Destroy takes effect at the end of the frame.
class GameObject {
  public:
    GameObject(World& world, std::string name, int instanceId);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an object in the current world, optionally under a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Active object with that name, or the object at that path from a root ("Canvas/Panel").
    static GameObject* Find(std::string_view nameOrPath);
    /// Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    World& world() const { return _world; }
    int GetInstanceID() const { return _instanceId; }

    bool activeSelf() const { return _activeSelf; }
    /// Kept up to date by SetActive and re-parenting, so asking costs nothing.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    bool IsDestroyed() const { return _pendingDestroy; }
    bool IsPersistent() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    /// First matching component on this object or a descendant (depth first).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// True when a live component of this role is attached.
    bool HasRole(ComponentRole role) const { return (_roles & static_cast<uint16_t>(role)) != 0; }
    /// The first live component of a slotted role (RectTransform ... RectMask), or null.
    template <typename T>
    T* Slot(ComponentRole role) const {
        return static_cast<T*>(_slots[SlotIndex(role)]);
    }
    /// Whether a component has a role (for the roles with no slot: Graphic, WorldRenderer).
    static bool Is(const Component& c, ComponentRole role) {
        return (c._role & static_cast<uint16_t>(role)) != 0;
    }

  private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActiveChange(bool wasActive);
    friend class Transform;
    /// Recomputes the cached hierarchy flag here and below after a change above or of the own flag.
    void RefreshActiveInHierarchy();
    /// Recomputes roles and slots after a component was destroyed.
    void RebuildRoles();
    static int SlotIndex(ComponentRole role) {
        return __builtin_ctz(static_cast<unsigned>(role));
    }

    World& _world;
    std::string _name;
    int _instanceId;
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    uint16_t _roles = 0;
    Component* _slots[SLOTTED_ROLE_COUNT] = {};
    bool _persistent = false;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
