#pragma once
#include <functional>

namespace engine {
class Transform;
}

namespace game {

/// Level marks shown one by one; a card above this shows one mark and its count instead.
constexpr int MAX_LEVEL_MARKS = 5;

/// Replaces what `into` shows with one mark per level above the first, up to MAX_LEVEL_MARKS; a
/// higher level shows one mark and "×N", so a card costs the same few objects whatever its level.
void ShowLevelMarks(engine::Transform* into, int level,
                    const std::function<void(engine::Transform*)>& makeMark, int fontSize);

}  // namespace game
