#pragma once
#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace game {

/// Tells the player something in a message dialog; `then` runs once when the player closes it, or at
/// once when no dialog can be built, so what follows the message always happens.
void ShowMessage(const std::string& text, std::function<void()> then = nullptr, engine::Transform* parent = nullptr);

/// The same in a larger dialog with wrapped lines, for notices of a few sentences (what happened to
/// the save, what was kept, what to do).
void ShowNotice(const std::string& text, std::function<void()> then = nullptr,
                engine::Transform* parent = nullptr);

/// A message whose close leads back to the title behind the curtain (the end of a run or a dungeon).
void ShowMessageThenTitle(const std::string& text, engine::Transform* parent = nullptr);

}  // namespace game
