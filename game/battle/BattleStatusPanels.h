#pragma once
#include <SDL_pixels.h>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/battle/IUnitStatusView.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class WorldText;
}  // namespace engine

namespace game {

class CanvasUnitStatusController;

/// The hero's shared status panel as the battle sees it: binds, shows, refreshes and shakes it.
class HeroStatusView : public engine::Component, public IUnitStatusView {
  public:
    void SetStatus(UnitRecord* unit) override;
    void ShowStatus() override;
    void HideStatus() override;
    void UpdateStatus() override;
    void Shake() override;
    engine::GameObject* PanelObject() override { return &gameObject(); }

    CanvasUnitStatusController* Panel = nullptr;
    /// The bar that shakes when the hero is hit.
    engine::RectTransform* Frame = nullptr;

  private:
    engine::Routine ShakeRoutine();
};

/// A monster's panel standing at its feet in the field: name, life, guard, conditions and the
/// command it will use next.
class MonsterStatusPanel : public engine::Component, public IUnitStatusView {
  public:
    void SetStatus(UnitRecord* unit) override { _unit = unit; }
    void ShowStatus() override;
    void HideStatus() override;
    void UpdateStatus() override;
    void Shake() override {}
    engine::GameObject* PanelObject() override { return &gameObject(); }

    engine::WorldText* NameText = nullptr;
    engine::WorldText* LifeText = nullptr;
    engine::WorldText* StateText = nullptr;

    UnitRecord* Unit() const { return _unit; }

  private:
    UnitRecord* _unit = nullptr;
};

}  // namespace game
