#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameCodes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// An object template: builds one object (and its children) under `parent`.
using PrefabFactory = std::function<engine::GameObject*(engine::Transform* parent)>;

/// One entry of the effect template list: the ID the code asks for and the template's registered name.
class PrefabParams {
  public:
    std::string _id;
    std::string _prefab;

    /// The ID the code looks the template up by (a PrefabCode or ConditionCode name).
    const std::string& ID() const { return _id; }
    /// The registered template this entry stands for (empty when not registered).
    PrefabFactory Prefab() const;
};

/// The catalogue of object templates: one template name per window kind and the effect list.
/// Templates themselves are factories registered by name by the layers that build objects.
class PrefabData {
  public:
    std::string DialogObject;
    std::string SkillListPrefab;
    std::string SkillInfoPrefab;
    std::string ButtonCardPrefab;
    std::string ButtonCardForInfoPrefab;
    std::string ConditionInfoPrefab;
    std::string RewardPrefab;
    std::string QuestPrefab;
    std::string ResultPrefab;
    std::string ConditionPrefab;
    std::string ConfigPrefab;
    std::string IconPrefab;
    std::string NextSkillPrefab;
    std::string DefeatPrefab;
    std::string DefeatBossPrefab;
    std::string IconEquipmentPrefab;
    std::vector<PrefabParams> EffectPrefabList;

    /// The effect template named after the code; empty when the list has none.
    PrefabFactory GetPrefab(PrefabCode code) const;
    /// The template of the first effect entry with this ID; empty when there is none.
    PrefabFactory GetPrefab(std::string_view id) const;
    /// The first effect entry with this ID, or null.
    const PrefabParams* GetEffectEntry(std::string_view id) const;
    /// The registered template of a window field's name (for example `DialogObject`); empty when not
    /// registered.
    static PrefabFactory GetTemplate(std::string_view name);

    /// Registers (or replaces) a template under its name.
    static void RegisterTemplate(std::string name, PrefabFactory factory);
    /// Whether a template of that name is registered.
    static bool IsRegistered(std::string_view name);
    /// The names of every registered template.
    static std::set<std::string> RegisteredNames();
    /// Forgets every registered template (tests).
    static void ClearTemplates();
};

}  // namespace game
