#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// Builds the objects of one scene.
using SceneBuilder = std::function<void(World&)>;

/// Owns every GameObject, runs the frame, loads scenes. One World is current at a time
/// (the application's, or a test's); static helpers such as GameObject::Find use it.
///
/// Frame order: input hook, Start of new components, Update, routines, destruction,
/// frame-end callbacks, scene change, render hook.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return _current; }
    /// Tells worlds apart even when a new one takes a freed one's address (instance numbers restart).
    uint64_t Serial() const { return _serial; }
    /// Makes this world the current one (the constructor already does).
    void MakeCurrent() { _current = this; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    /// Active object by name (first in creation order), or by path from a root when it contains '/'.
    GameObject* Find(std::string_view nameOrPath) const;
    /// Object by name or path whether active or not.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    /// The live object with this instance number, or null once it is destroyed.
    GameObject* FindByInstanceId(int id) const;
    /// Live root objects in creation order; the list is kept between calls and rebuilt only after
    /// objects were created, re-parented or destroyed (do not change the world while walking it).
    const std::vector<GameObject*>& Roots() const;
    void MarkRootsChanged() { _rootsChanged = true; }
    size_t ObjectCount() const { return _objects.size(); }

    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : _objects)
            if (!o->_pendingDestroy && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Loads the scene at the end of this frame; an unknown name logs an error and changes nothing.
    void LoadScene(std::string_view name);
    /// Builds a scene at once (start-up and tests); same rules as a load.
    void LoadSceneImmediately(std::string_view name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    /// The scene asked for with LoadScene that this frame's end will build, if any.
    const std::optional<std::string>& PendingScene() const { return _pendingScene; }

    // Frame.
    void Frame(double unscaledDelta);
    /// Runs `frames` frames with a fixed step.
    void Step(int frames, double step = 1.0 / 60.0);
    /// Runs fixed-step frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds, double step = 1.0 / 60.0);
    std::function<void()> inputPhase;
    std::function<void()> renderPhase;
    /// Runs `callback` once at the end of this frame, after destruction and before a scene change
    /// (work gathered over the frame, such as the autosave). One asked for while they run waits for
    /// the next frame's end.
    void CallAtFrameEnd(std::function<void()> callback);

    /// Destroys everything now, persistent objects included (shutdown and tests).
    void Clear();

  private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component* component);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunDestruction();
    void RunSceneChange();
    void RunFrameEndCallbacks();
    void DestroyNow(GameObject* object);
    void BuildScene(const std::string& name);
    GameObject* FindPath(std::string_view path, bool includeInactive) const;

    static inline World* _current = nullptr;
    static inline uint64_t _nextSerial = 1;
    uint64_t _serial = _nextSerial++;
    World* _previous = nullptr;

    std::vector<std::unique_ptr<GameObject>> _objects;
    mutable std::vector<GameObject*> _roots;
    mutable bool _rootsChanged = true;
    std::unordered_map<int, GameObject*> _objectsById;
    std::vector<Component*> _components;  // in the order they were added
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startingNow;  // kept so its capacity survives from frame to frame
    std::vector<Component*> _destroyedComponents;
    bool _destroyRequested = false;
    int _nextInstanceId = 1;

    std::vector<std::function<void()>> _atFrameEnd;
    std::vector<std::function<void()>> _running;

    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::optional<std::string> _pendingScene;
    std::string _activeScene;
};

/// The active scene's name and scene loads, as game code asks for them.
class SceneManager {
  public:
    static void LoadScene(std::string_view name) { World::Current()->LoadScene(name); }
    static const std::string& GetActiveSceneName() { return World::Current()->ActiveSceneName(); }
};

}  // namespace engine
