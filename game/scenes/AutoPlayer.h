#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// The bot behind --autoplay: a persistent object that, every few tenths of a second, lets the
/// bot of an open panel (PanelBots) or else of the active scene make one move, as a player tapping the
/// screen would.
class AutoPlayer : public engine::Component {
  public:
    /// One move in a scene; returns false when there is nothing to do right now.
    using SceneBot = std::function<bool()>;

    static constexpr float THINK_INTERVAL = 0.35f;

    /// Registers the bot of a scene (by scene name).
    static void RegisterSceneBot(const std::string& scene, SceneBot bot);
    /// Taps the active UI object at that path or name through the event system; false when missing.
    static bool Tap(const std::string& pathOrName);

    void Awake() override;
    void Update() override;

  private:
    static std::map<std::string, SceneBot>& Bots();
    float _timer = 0;
};

/// Creates the persistent bot object.
void CreateAutoPlayer();

}  // namespace game
