#pragma once

namespace game {

class CanvasUnitStatusController;

/// The director of a battle, dungeon, town or ending scene, registered with the game manager.
class IDirector {
  public:
    /// Directors are destroyed with their scene.
    virtual ~IDirector() = default;
    /// Refreshes the scene's status display after the hero or the run changed.
    virtual void UpdataStatus() = 0;
    /// The hero's status panel of the scene.
    virtual CanvasUnitStatusController* GetStatusController() = 0;
};

}  // namespace game
