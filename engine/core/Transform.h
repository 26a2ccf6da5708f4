#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;

/// Position, rotation (Euler degrees) and scale of an object relative to its parent, and the hierarchy.
class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    Vector3 localPosition{};
    Vector3 localEulerAngles{};
    Vector3 localScale = Vector3::One();

    Transform* parent() const { return _parent; }
    /// Re-parents keeping the local values; nullptr makes the object a root.
    void SetParent(Transform* parent);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    /// Goes up whenever a child is added or removed, moves among its siblings, is switched on or off,
    /// destroyed, or gains or loses a component the frame passes look for (a ComponentRole): who
    /// arranges children compares it instead of looking.
    uint32_t childrenRevision() const { return _childrenRevision; }

    /// Finds a descendant by a relative path of names ("Panel/Button").
    Transform* Find(std::string_view path) const;

    /// Position, rotation and scale as one matrix; the trigonometry runs again only after they change.
    const Matrix4& localMatrix() const;
    Matrix4 localToWorldMatrix() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;

  private:
    friend class World;
    friend class GameObject;
    /// Tells the parent (if any) that this child changed.
    void ChangedAsChild() {
        if (_parent) ++_parent->_childrenRevision;
    }
    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint32_t _childrenRevision = 0;
    mutable Matrix4 _local;
    mutable Vector3 _localFor[3]{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};  // what _local was built from
};

}  // namespace engine
