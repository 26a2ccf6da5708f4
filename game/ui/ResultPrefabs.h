#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CanvasResultController;

/// The registered name of the result panel's template; the catalogue's `ResultPrefab` must give it.
inline constexpr const char* RESULT_PREFAB = "ResultPanel";

/// How a run ended, for the panel's setter.
enum class ResultKind { Failed, FoodNothing, Retire, Clear };

/// The result panel, not yet booked; call one of its setters.
engine::GameObject* CreateResultPanel(engine::Transform* parent = nullptr);
/// Creates the catalogue's result panel and books the run as `kind`; null when the catalogue has no
/// such template (the caller then tells the player another way).
CanvasResultController* OpenResultPanel(ResultKind kind);
/// Registers the result panel's template, its autoplay bot and the configuration panel's retirement.
void RegisterResultPrefabs();

}  // namespace game
