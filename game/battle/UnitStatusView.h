#pragma once
#include "engine/core/Component.h"
#include "game/battle/IUnitStatusView.h"

namespace game {

class CanvasUnitStatusController;

/// A unit's shared status panel as the battle sees it: the hero's bar or a monster's small panel,
/// bound, shown, refreshed and (the hero's) shaken through the panel's own parts.
class UnitStatusView : public engine::Component, public IUnitStatusView {
  public:
    void SetStatus(UnitRecord* unit) override;
    /// Shown only while the unit lives, so a fallen monster's panel stays away after a resume.
    void ShowStatus() override;
    void HideStatus() override;
    void UpdateStatus() override;
    /// The panel's shake and red flash, when its template has one.
    void Shake() override;
    engine::GameObject* PanelObject() override;

    CanvasUnitStatusController* Panel = nullptr;
};

}  // namespace game
