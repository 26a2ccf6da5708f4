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

/// The hero's panel of the battle screen: job emblem, level, life bar, guard, food and conditions.
class HeroStatusPanel : public engine::Component, public IUnitStatusView {
  public:
    void SetStatus(UnitRecord* unit) override { _unit = unit; }
    void ShowStatus() override;
    void HideStatus() override;
    void UpdateStatus() override;
    void Shake() override;
    engine::GameObject* PanelObject() override { return &gameObject(); }

    engine::Image* JobIcon = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Image* LifeBar = nullptr;
    engine::Text* LifeText = nullptr;
    engine::Text* GuardText = nullptr;
    engine::Text* FoodText = nullptr;
    engine::Text* ConditionText = nullptr;
    engine::RectTransform* Frame = nullptr;

  private:
    engine::Routine ShakeRoutine();
    UnitRecord* _unit = nullptr;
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
