#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PrefabData;

/// The registered name of the reward panel's template when the catalogue gives none.
inline constexpr const char* REWARD_PREFAB = "RewardPanel";

/// The reward panel, opened at once and empty; give it the reward through its `IRewardPanel`
/// (`CanvasRewardController`).
engine::GameObject* CreateRewardPanel(engine::Transform* parent = nullptr);
/// Registers the reward panel's template under the catalogue's `RewardPrefab` name and its bot.
void RegisterRewardPrefabs(const PrefabData& prefabs);

}  // namespace game
