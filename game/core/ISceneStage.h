#pragma once
#include <string>

#include "game/data/GameCodes.h"

namespace game {

/// What the scene flow asks of the screens: the curtain, the music, the result and the tutorial.
/// The game installs one that does all of it; tests and tools use DirectSceneStage or their own.
class ISceneStage {
  public:
    virtual ~ISceneStage() = default;
    /// Closes the curtain, then loads the scene; a scene that cannot open is refused before the
    /// curtain closes.
    virtual void LoadSceneOnCurtain(SceneName scene, TransitionMode mode) = 0;
    /// Stops the background music.
    virtual void StopMusic() = 0;
    /// Shows the end of the run: failed (false) or out of food (true).
    virtual void ShowResult(bool foodNothing) = 0;
    /// Shows the tutorial page the save has reached.
    virtual void ShowTutorialPanel() = 0;
    /// Tells the player something on screen: the system text `textId` with `argument` for its {0}.
    /// Without screens it is logged.
    virtual void ShowNotice(const std::string& textId, const std::string& argument);
};

/// The stage without screens: scenes load at once, the music and the panels have nothing to show,
/// which the log says.
class DirectSceneStage : public ISceneStage {
  public:
    void LoadSceneOnCurtain(SceneName scene, TransitionMode mode) override;
    void StopMusic() override {}
    void ShowResult(bool foodNothing) override;
    void ShowTutorialPanel() override;
};

}  // namespace game
