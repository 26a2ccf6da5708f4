#pragma once

namespace engine {
class GameObject;
}

namespace game {

class UnitRecord;

/// What the battle needs from a unit's status panel: show a unit, refresh it, hide it, shake it.
/// `UnitStatusView` gives it to the shared panels of the interface layer, which cannot see this one.
class IUnitStatusView {
  public:
    virtual ~IUnitStatusView() = default;
    /// Binds the panel to a unit.
    virtual void SetStatus(UnitRecord* unit) = 0;
    /// Makes the panel visible.
    virtual void ShowStatus() = 0;
    /// Hides the panel (a fallen monster).
    virtual void HideStatus() = 0;
    /// Refreshes every value from the unit.
    virtual void UpdateStatus() = 0;
    /// The hit of the unit shown by this panel.
    virtual void Shake() = 0;
    /// The panel's object.
    virtual engine::GameObject* PanelObject() = 0;
};

}  // namespace game
