#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

/// Identifies a started routine so it can be stopped.
using RoutineId = int64_t;

/// The kinds the frame passes look for on every object each frame; a component says which it is
/// once, so the passes find it through its object's slots instead of casting every component.
enum class ComponentRole : uint16_t {
    None = 0,
    RectTransform = 1 << 0,
    Canvas = 1 << 1,
    SafeArea = 1 << 2,
    LayoutGroup = 1 << 3,
    CanvasGroup = 1 << 4,
    RectMask = 1 << 5,
    Graphic = 1 << 6,
    WorldRenderer = 1 << 7,
};
/// Roles an object has one slot for (the first live component of each).
constexpr int SLOTTED_ROLE_COUNT = 6;

/// Behaviour attached to a GameObject. The World calls Awake when added, Start before the first
/// Update, Update once per frame while the object is active, and OnDestroy when it is destroyed.
class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// True for the root of a screen-space tree (a UI canvas): the 3D view skips its whole subtree.
    virtual bool IsScreenSpaceRoot() const { return false; }
    /// Which of the frame passes' kinds this is (fixed for the component's life).
    virtual ComponentRole Role() const { return ComponentRole::None; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    int GetInstanceID() const { return _instanceId; }
    /// True once the world has destroyed it (its memory goes at the end of that frame).
    bool IsDestroyed() const { return _destroyed; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once until its first wait.
    /// Refused (with an error in the log) while the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    int RunningRoutineCount() const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;

    struct RoutineSlot {
        RoutineId id;
        Routine::Handle handle;
        bool stopped = false;
    };

    void AdvanceRoutines();
    void DestroyRoutines();

    GameObject* _gameObject = nullptr;
    int _instanceId = 0;
    bool _enabled = true;
    bool _started = false;
    bool _destroyed = false;
    bool _advancing = false;
    uint16_t _role = 0;
    std::vector<RoutineSlot> _routines;
};

}  // namespace engine
