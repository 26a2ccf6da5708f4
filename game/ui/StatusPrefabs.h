#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CanvasUnitStatusController;
class PrefabData;

/// Registered names of the two status panel templates.
inline constexpr const char* HERO_STATUS_PREFAB = "HeroStatusPanel";
inline constexpr const char* MONSTER_STATUS_PREFAB = "MonsterStatusPanel";

/// One condition icon (its `IconConditionController` fills it); holding it shows the condition's
/// information window.
engine::GameObject* CreateConditionIcon(engine::Transform* parent);
/// An icon in a sunken slot (an `IconController` with long-press help).
engine::GameObject* CreateIconSlot(engine::Transform* parent);
/// One equipment icon (an icon slot sized for the hero's equipment row).
engine::GameObject* CreateEquipmentIcon(engine::Transform* parent);
/// A monster's next-skill icon in the lower right of its parent (an `IconNextSkillController`); holding
/// it opens the skill's card.
engine::GameObject* CreateNextSkillIcon(engine::Transform* parent);
/// The hero's status bar across the top of the screen: face, level, life and experience bars, money,
/// food, progress, guard, the three point pools, conditions and the configuration button.
CanvasUnitStatusController* CreateHeroStatusPanel(engine::Transform* parent = nullptr);
/// A monster's small panel: life bar, guard and conditions.
CanvasUnitStatusController* CreateMonsterStatusPanel(engine::Transform* parent);
/// Registers the condition, icon slot, equipment and next-skill icons under the catalogue's names and
/// both status panels.
void RegisterStatusPrefabs(const PrefabData& prefabs);

}  // namespace game
