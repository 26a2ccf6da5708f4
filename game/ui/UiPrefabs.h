#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimatedTransition;
class PrefabData;

/// The registered name of the scene-change curtain template.
inline constexpr const char* CURTAIN_PREFAB = "TransitionCurtain";

/// Reads the panel layout files of `assetsDir/ui` and registers every panel template of this layer under
/// the names the catalogue gives (message dialog, condition information, configuration) plus the curtain.
void RegisterUiPrefabs(const PrefabData& prefabs, const std::string& assetsDir);

/// The curtain over a scene change: a transparent top canvas whose animator closes it in the three
/// transition modes. Made without a parent it goes along into the next scene, lifts there and
/// removes itself (or lifts after a moment when no scene change follows).
AnimatedTransition* CreateCurtain(engine::Transform* parent = nullptr);
/// The message dialog, opened at once; fill it through its `CanvasDialogController`.
engine::GameObject* CreateMessageDialog(engine::Transform* parent = nullptr);
/// The message dialog with room for a few wrapped sentences.
engine::GameObject* CreateNoticeDialog(engine::Transform* parent = nullptr);
/// The condition information window, opened at once; fill it through `CanvasConditionInfoController`.
engine::GameObject* CreateConditionInfo(engine::Transform* parent = nullptr);
/// The skill list, opened at once; choose what it shows through its `CanvasSkillListController`.
engine::GameObject* CreateSkillList(engine::Transform* parent = nullptr);
/// The skill information panel, opened at once; fill it through its `CanvasSkillInfoController`.
engine::GameObject* CreateSkillInfo(engine::Transform* parent = nullptr);
/// The configuration panel, set up for the current build and scene and opened at once.
engine::GameObject* CreateConfigPanel(engine::Transform* parent = nullptr);

}  // namespace game
