/*
 * Describes how the Load scene is built: a dark backdrop, a logo, then a LoadManager that receives
 * the list of manager templates.
 */
#include "game/scenes/BootScene.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameCodes.h"
#include "game/scenes/LoadManager.h"
#include "game/scenes/SceneCanvas.h"
#include "game/ui/UiFactory.h"

namespace game {

using namespace engine;

void RegisterBootScene(World& world, std::vector<std::string> managerTemplates) {
    // The template list is captured by value because the builder can run after this function has
    // returned.
    world.RegisterScene(ToString(SceneName::Load), [managerTemplates](World&) {
        Transform* root = CreateSceneCanvas("BootCanvas");
        // The backdrop hangs beside root, not under it, and goes first among its siblings to be
        // drawn behind them.
        GameObject* back = UiFactory::Stretch("Background", root->parent());
        back->transform().SetAsFirstSibling();
        UiFactory::Picture(back, "ui_solid", {24, 20, 30, 255});
        UiFactory::Picture(UiFactory::Rect("Logo", root, {0.5f, 0.56f}, {480, 240}), "title_logo");

        GameObject* loader = GameObject::Create("LoadManager");
        auto* manager = loader->AddComponent<LoadManager>();
        manager->ManagerPrefabs = managerTemplates;
        if (Debug::IsDebugBuild()) {
            manager->_log =
                UiFactory::Label("Log", root, "", 18, {170, 160, 190, 255}, TextAnchor::LowerLeft);
            manager->_log->gameObject().GetComponent<RectTransform>()->Stretch(16, 16, 16, 900);
        }
    });
}

}  // namespace game
