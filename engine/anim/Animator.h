#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"

namespace engine {

/// State machine animation: boolean parameters pick transitions between named states; the current
/// state's tracks move, scale, fade or colour objects. Dialogs and curtains wait on the current
/// state's name and its normalized time (0 at the start, 1 at the end, counting on past 1 for a
/// state that does not loop). Several layers run side by side, each with its own states.
class Animator : public Component {
  public:
    /// Stable 32-bit hash of a parameter or state name.
    static int32_t StringToHash(std::string_view name);

    /// What a layer is playing.
    struct StateInfo {
        std::string name;
        int32_t nameHash = 0;
        float normalizedTime = 0;
        float length = 0;
        /// True when this is the state with that name.
        bool IsName(std::string_view n) const { return name == n; }
    };

    /// Adds a layer; returns its index (layer 0 exists from the start).
    int AddLayer();
    /// Number of layers.
    int layerCount() const { return static_cast<int>(_layers.size()); }
    /// Adds a state to a layer (replacing one of the same name).
    void AddState(AnimatorState state, int layer = 0);
    /// Adds a transition; transitions are tried in the order they were added.
    void AddTransition(AnimatorTransition transition, int layer = 0);
    /// The state a layer starts in (the first added when not set).
    void SetDefaultState(const std::string& name, int layer = 0);

    /// Sets or reads a boolean parameter by name or by its hash (unset reads false).
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t hash) const;

    /// Jumps to a state at once; false for an unknown name.
    bool Play(const std::string& stateName, int layer = 0);
    /// The state a layer plays now, with its normalized time (empty name for an unknown layer).
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// Name of the state a layer plays now.
    const std::string& currentStateName(int layer = 0) const;

    /// Advance with unscaled time (menus that run while the game is paused).
    bool useUnscaledTime = false;
    float speed = 1.0f;

    void Start() override;
    void Update() override;
    /// Advances by a step of seconds (Update does this with the frame time).
    void Advance(float seconds);

  private:
    struct Layer {
        std::vector<AnimatorState> states;
        std::vector<AnimatorTransition> transitions;
        int current = -1;
        int defaultState = -1;
        float time = 0;
    };
    int FindState(const Layer& layer, std::string_view name) const;
    void Enter(Layer& layer, int state);
    bool TryTransition(Layer& layer);
    void Apply(const Layer& layer);

    std::vector<Layer> _layers = std::vector<Layer>(1);
    std::map<int32_t, bool> _params;
    std::map<int32_t, std::string> _paramNames;
};

}  // namespace engine
