#pragma once
#include "game/core/ISceneStage.h"

namespace game {

/// The game's screens behind the scene flow: the curtain, the sound manager's music, the end of the
/// run on the result panel (a message leading back to the title when the panel is missing), and the
/// scene's tutorial panel.
class GameSceneStage : public ISceneStage {
  public:
    void LoadSceneOnCurtain(SceneName scene, TransitionMode mode) override;
    void StopMusic() override;
    void ShowResult(bool foodNothing) override;
    void ShowTutorialPanel() override;
    void ShowNotice(const std::string& textId, const std::string& argument) override;
};

}  // namespace game
