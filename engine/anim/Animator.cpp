/*
 * Runs each layer as an independent state machine and writes the current state's sampled tracks
 * onto this object and its children. Update passes the frame time to Advance, which moves each
 * layer's clock, follows transitions whose conditions hold, then applies the pose. Parameters are
 * shared by all layers and stored by name hash, while states are referred to by their index in the
 * layer. Layers are applied in order, so a later one wins where two animate the same property.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The unsigned arithmetic wraps by definition, and the cast only reinterprets the result, so about
// half of all names give negative hashes: "a" gives 0xE40C292C, which is -468965076.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

int Animator::AddLayer() {
    _layers.emplace_back();
    return static_cast<int>(_layers.size()) - 1;
}

void Animator::AddState(AnimatorState state, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogError("Animator: no layer " + std::to_string(layer));
        return;
    }
    Layer& l = _layers[layer];
    // A replacement keeps its index, so current and defaultState still point at the right state.
    int existing = FindState(l, state.name);
    if (existing >= 0)
        l.states[existing] = std::move(state);
    else
        l.states.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition, int layer) {
    if (layer < 0 || layer >= layerCount()) return;
    for (auto& [name, value] : transition.conditions) _paramNames[StringToHash(name)] = name;
    _layers[layer].transitions.push_back(std::move(transition));
}

// The state must already have been added, because the name is resolved to an index here and not
// when the layer starts.
void Animator::SetDefaultState(const std::string& name, int layer) {
    if (layer < 0 || layer >= layerCount()) return;
    int s = FindState(_layers[layer], name);
    if (s < 0)
        Debug::LogError("Animator: no state '" + name + "' to start in");
    else
        _layers[layer].defaultState = s;
}

void Animator::SetBool(std::string_view name, bool value) {
    _paramNames[StringToHash(name)] = std::string(name);
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int32_t hash, bool value) {
    _params[hash] = value;
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}
bool Animator::GetBool(int32_t hash) const {
    auto it = _params.find(hash);
    return it != _params.end() && it->second;
}

int Animator::FindState(const Layer& layer, std::string_view name) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Enter(Layer& layer, int state) {
    layer.current = state;
    layer.time = 0;
}

// Ignores transitions and conditions, and applies the first pose at once instead of waiting for
// the next Update. Playing the current state restarts it.
bool Animator::Play(const std::string& stateName, int layer) {
    if (layer < 0 || layer >= layerCount()) return false;
    int s = FindState(_layers[layer], stateName);
    if (s < 0) return false;
    Enter(_layers[layer], s);
    Apply(_layers[layer]);
    return true;
}

// Layers already started by Play are left alone. One transition is tried before the pose is
// applied, so parameters set before Start can pick the first visible state.
void Animator::Start() {
    for (Layer& l : _layers)
        if (l.current < 0 && !l.states.empty()) {
            Enter(l, l.defaultState >= 0 ? l.defaultState : 0);
            TryTransition(l);
            Apply(l);
        }
}

// Takes the first transition that fits, in the order added, and enters its target with the clock
// at 0; time beyond the old state's end is not carried over.
bool Animator::TryTransition(Layer& layer) {
    if (layer.current < 0) return false;
    const AnimatorState& cur = layer.states[layer.current];
    // A state without a length counts as finished, so its exit-time transitions are free to fire
    // at once.
    float normalized = cur.duration > 0 ? layer.time / cur.duration : 1;
    for (const AnimatorTransition& t : layer.transitions) {
        if (!t.from.empty() && t.from != cur.name) continue;
        if (t.from.empty() && t.to == cur.name)
            continue;  // an any-state transition does not restart its target
        if (t.hasExitTime && normalized < 1) continue;
        bool ok = true;
        // Every condition must match, and a parameter that was not set reads as false. A
        // transition with no conditions passes.
        for (const auto& [name, value] : t.conditions)
            if (GetBool(name) != value) ok = false;
        if (!ok) continue;
        int target = FindState(layer, t.to);
        if (target < 0) {
            Debug::LogError("Animator: transition to unknown state '" + t.to + "'");
            continue;
        }
        Enter(layer, target);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    for (Layer& l : _layers) {
        if (l.current < 0) {
            if (l.states.empty()) continue;
            Enter(l, l.defaultState >= 0 ? l.defaultState : 0);
        } else {
            // A negative speed holds the state still; the clock does not run backwards.
            l.time += std::max(0.0f, seconds * speed);
        }
        // A few hops per frame at most, so a cycle of instant states cannot hang the frame.
        for (int hops = 0; hops < 4 && TryTransition(l); ++hops) {
        }
        Apply(l);
    }
}

void Animator::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (layer < 0 || layer >= layerCount() || _layers[layer].current < 0) return info;
    const Layer& l = _layers[layer];
    const AnimatorState& s = l.states[l.current];
    info.name = s.name;
    info.nameHash = StringToHash(s.name);
    info.length = s.duration;
    info.normalizedTime = s.duration > 0 ? l.time / s.duration : 1.0f;
    return info;
}

// The returned reference points into the layer's state list, so copy the name if AddState may run
// while it is in use.
const std::string& Animator::currentStateName(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= layerCount() || _layers[layer].current < 0) return none;
    return _layers[layer].states[_layers[layer].current].name;
}

// Only properties with a track in this state are written; others keep what an earlier state left
// there. A track whose path finds no object is skipped.
void Animator::Apply(const Layer& layer) {
    if (layer.current < 0) return;
    const AnimatorState& s = layer.states[layer.current];
    float t = layer.time;
    // At 2.5 seconds into a 1 second state, a loop samples at 0.5 and a state that does not loop
    // holds at 1.
    if (s.duration > 0) t = s.loop ? std::fmod(t, s.duration) : std::min(t, s.duration);
    for (const AnimTrack& track : s.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target) continue;
        AnimValue v = track.Sample(t);
        GameObject& o = target->gameObject();
        // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128. The clamp keeps the
        // result within a byte.
        auto byte = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
        switch (track.property) {
            case AnimTrack::Property::Position:
                target->localPosition = {v.x, v.y, v.z};
                break;
            case AnimTrack::Property::Scale:
                target->localScale = {v.x, v.y, v.z};
                break;
            case AnimTrack::Property::Alpha:
                // A CanvasGroup takes precedence, and the object's own Graphic is faded only when
                // there is none.
                if (auto* g = o.GetComponent<CanvasGroup>())
                    g->alpha = std::clamp(v.x, 0.0f, 1.0f);
                else if (auto* gr = o.GetComponent<Graphic>())
                    gr->color.a = byte(v.x);
                break;
            case AnimTrack::Property::Color:
                if (auto* gr = o.GetComponent<Graphic>())
                    gr->color = {byte(v.x), byte(v.y), byte(v.z), byte(v.w)};
                break;
        }
    }
}

}  // namespace engine
