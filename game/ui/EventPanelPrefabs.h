#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PrefabData;

/// The names the event panels' roots carry (what their autoplay bots look for).
inline constexpr const char* QUEST_PANEL = "QuestPanel";
inline constexpr const char* NPC_PANEL = "NpcPanel";
inline constexpr const char* FOOD_PANEL = "FoodPanel";

/// The quest panel, opened at once; start it through its `IQuestPanel` face.
engine::GameObject* CreateQuestPanel(engine::Transform* parent = nullptr);
/// The travelling NPC's panel, opened at once; start it through its `INpcPanel` face.
engine::GameObject* CreateNpcPanel(engine::Transform* parent = nullptr);
/// The food panel, opened at once; start it through its `IFoodPanel` face.
engine::GameObject* CreateFoodPanel(engine::Transform* parent = nullptr);

/// Registers the three event panels under their catalogue names (the quest template, and the
/// effect-list entries `CanvasNPC` and `CanvasFood`) and their autoplay bots.
void RegisterEventPanelPrefabs(const PrefabData& prefabs);
/// The autoplay bots of the event panels (also registered by RegisterEventPanelPrefabs).
void RegisterEventPanelBots();

}  // namespace game
