#pragma once
#include <string>
#include <vector>

namespace engine {

/// A value a track animates: 1 to 4 numbers depending on the property.
struct AnimValue {
    float x = 0, y = 0, z = 0, w = 0;
};

/// One keyframe: a time in seconds from the state's start and the value there.
struct AnimKey {
    float time = 0;
    AnimValue value;
};

/// Keyframes of one property of one object (the animator's own or a child by relative path),
/// linearly interpolated and held before the first and after the last key.
struct AnimTrack {
    enum class Property { Position, Scale, Alpha, Color };
    std::string path;  // "" for the animator's own object
    Property property = Property::Position;
    std::vector<AnimKey> keys;

    /// The value at a time (seconds).
    AnimValue Sample(float time) const;
};

/// A named animation state: its length, whether it loops, and its tracks.
struct AnimatorState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;
};

/// Moves from one state (or any, when `from` is empty) to another when every condition holds;
/// with exit time, only once the current state has played to its end.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<std::pair<std::string, bool>> conditions;
    bool hasExitTime = false;
};

}  // namespace engine
