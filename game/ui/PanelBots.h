#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// The --autoplay answers of the panels that open over a scene (event panels, dialogs): the bot asks
/// them first, so whatever scene is below, an open panel is answered the way a player would, by a tap
/// on what is on screen.
class PanelBots {
  public:
    /// One move on an open panel; false when the panel is not open (or has nothing to do right now).
    using Bot = std::function<bool()>;

    /// Registers (or replaces) the bot of a panel by name.
    static void Register(const std::string& name, Bot bot);
    /// Lets the bot of the first open panel move; false when no panel moved.
    static bool Move();
    /// Taps the active UI object at that path or name through the event system, at its centre, as a
    /// finger would; false when it is missing or not on screen.
    static bool Tap(const std::string& pathOrName);
    /// The same for an object already found; a picture in the 3D view is tapped at the centre of
    /// where the main camera shows it.
    static bool Tap(engine::GameObject* target);

  private:
    static std::vector<std::pair<std::string, Bot>>& Bots();
};

}  // namespace game
