#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/battle/ISkillEffectView.h"

namespace engine {
class GameObject;
class BillboardRenderer;
class Image;
class Sprite;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class CanvasUnitStatusController;

/// The frames of an effect picture ("fx_hit" → fx_hit_0, fx_hit_1, ...); empty when the art has none.
std::vector<std::shared_ptr<engine::Sprite>> EffectFrames(const std::string& effectId);
/// An effect in the 3D view: the frames of `id` played once on a billboard `size` units wide, named `id`.
engine::GameObject* WorldEffect(const std::string& id, engine::Transform* parent, float size);
/// An effect over a card: the frames of `id` played once on a UI image, named `id`.
engine::GameObject* CardEffect(const std::string& id, engine::Transform* parent);

/// Plays a picture's frames once at a fixed rate on a billboard or a UI image, then removes its object.
class FlipBook : public engine::Component {
  public:
    static constexpr float FRAME_TIME = 0.08f;

    void Update() override;

    std::vector<std::shared_ptr<engine::Sprite>> Frames;
    /// Which renderer the frames go to; one of the two is set.
    engine::BillboardRenderer* Billboard = nullptr;
    engine::Image* Image = nullptr;

  private:
    float _time = 0;
};

/// A number that rises and fades over a hit or a heal.
class FloatingNumber : public engine::Component {
  public:
    static constexpr float LIFETIME = 0.9f;
    static constexpr float RISE_SPEED = 0.8f;

    void Update() override;

    engine::WorldText* Text = nullptr;

  private:
    float _time = 0;
};

/// Where the skill engine's effects appear in the battle: pictures over the hit unit and numbers
/// above them, in the plane of the unit they belong to.
class BattleEffectView : public engine::Component, public ISkillEffectView {
  public:
    void ShowEffect(const std::string& effectPrefab, const engine::Vector3& position, int number,
                    const Color& color) override;
    void BootEffectEquipment(const std::string& equipmentCode) override;

    /// Parent of the shown effects (the field).
    engine::Transform* Field = nullptr;
    /// Depth of the monsters' row and of the hero's mark; the engine hands positions without depth.
    float MonsterDepth = 5.5f;
    engine::GameObject* HeroObject = nullptr;
    /// The hero's panel, whose equipment icons flash when their effect fires.
    CanvasUnitStatusController* HeroPanel = nullptr;

    /// Effects shown so far (for the battle log and tests).
    int ShownCount() const { return _shown; }

  private:
    int _shown = 0;
};

}  // namespace game
