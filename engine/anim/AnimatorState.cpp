/*
 * Finds a track's value at a given time by blending the two keys around it. Keys must be in
 * ascending time order, since the search stops at the first key not earlier than the time.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

AnimValue AnimTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            // With keys at 1 and 3 seconds, time 1.5 gives t = 0.25, a quarter of the way to the
            // second value.
            float t = span > 0 ? (time - a.time) / span : 1;
            return {a.value.x + (b.value.x - a.value.x) * t, a.value.y + (b.value.y - a.value.y) * t,
                    a.value.z + (b.value.z - a.value.z) * t, a.value.w + (b.value.w - a.value.w) * t};
        }
    }
    return keys.back().value;
}

}  // namespace engine
