#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The registered name of the reward panel's template; the catalogue's `RewardPrefab` must give it.
inline constexpr const char* REWARD_PREFAB = "RewardPanel";

/// The reward panel, opened at once and empty; give it the reward through its `IRewardPanel`
/// (`CanvasRewardController`).
engine::GameObject* CreateRewardPanel(engine::Transform* parent = nullptr);
/// Registers the reward panel's template and its autoplay bot.
void RegisterRewardPrefabs();

}  // namespace game
