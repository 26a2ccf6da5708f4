#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// The registered name of the tutorial panel template (the game manager's `CanvasTutorial`).
inline constexpr const char* TUTORIAL_PANEL = "TutorialPanel";

/// One entry of the tutorial's page list: the information entry of its heading and text, and up to
/// three pictures from the sprite index. An empty `id` is the divider between two chapters.
struct TutorialPage {
    std::string id;
    std::array<std::string, 3> pictures;
    bool IsDivider() const { return id.empty(); }
};

/// The authored page list; its chapters start at the numbers the scenes ask for.
const std::vector<TutorialPage>& TutorialPages();

/// The tutorial panel: a top canvas with every page built and hidden; `ShowTutorial` on its
/// `CanvasTutorial` shows the page the save points at.
engine::GameObject* CreateTutorialPanel(engine::Transform* parent = nullptr);

/// Registers the template and its autoplay answer.
void RegisterTutorialPrefab();

}  // namespace game
