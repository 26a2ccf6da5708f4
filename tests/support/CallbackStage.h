#pragma once
// A scene stage for tests: each call goes to the callback the test set; a scene change without one
// loads the scene directly.
#include <functional>
#include <memory>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/ISceneStage.h"
#include "game/core/SceneFlow.h"

namespace game::testing {

struct CallbackStage : ISceneStage {
    std::function<void(SceneName, TransitionMode)> OnCurtain;
    std::function<void()> OnStopMusic;
    std::function<void(bool foodNothing)> OnResult;
    std::function<void()> OnTutorial;
    std::function<void(const std::string& textId, const std::string& argument)> OnNotice;

    void LoadSceneOnCurtain(SceneName scene, TransitionMode mode) override {
        if (OnCurtain)
            OnCurtain(scene, mode);
        else
            SceneFlow::LoadScene(scene);
    }
    void StopMusic() override {
        if (OnStopMusic) OnStopMusic();
    }
    void ShowResult(bool foodNothing) override {
        if (OnResult) OnResult(foodNothing);
    }
    void ShowTutorialPanel() override {
        if (OnTutorial) OnTutorial();
    }
    void ShowNotice(const std::string& textId, const std::string& argument) override {
        if (OnNotice) OnNotice(textId, argument);
    }
};

/// Installs a fresh callback stage on the manager and returns it (the manager owns it).
inline CallbackStage& InstallCallbackStage(GameManager& manager) {
    auto stage = std::make_unique<CallbackStage>();
    CallbackStage& installed = *stage;
    manager.SetStage(std::move(stage));
    return installed;
}

}  // namespace game::testing
