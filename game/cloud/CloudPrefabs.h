#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The registered name of the cloud panel's template.
inline constexpr const char* CLOUD_PANEL = "CloudPanel";

/// Builds the cloud panel: its own top canvas when `parent` is null. Its texts come from the
/// current tables; StartCloud opens it.
engine::GameObject* CreateCloudPanel(engine::Transform* parent);

/// Registers the template and its --autoplay answer.
void RegisterCloudPrefab();

/// One --autoplay move on an open cloud panel: confirms a message, declines a question, goes back,
/// closes; false while nothing can be tapped (a request is out) or no panel is open.
bool CloudPanelBot();

}  // namespace game
