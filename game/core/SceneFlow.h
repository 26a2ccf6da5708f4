#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/ISceneStage.h"
#include "game/data/GameCodes.h"

namespace game {

/// The run's way between scenes: the curtain, a won battle back into the dungeon, a lost one or an
/// empty food bag to the result, the last boss to the ending, and the tutorial. Its timed steps run
/// as routines of its host (the game manager), so they end with it; what it shows goes through its
/// stage.
class SceneFlow {
  public:
    explicit SceneFlow(engine::Component& host) : _host(host) {}

    /// Installs the screens' side; null puts back the stage without screens.
    void SetStage(std::unique_ptr<ISceneStage> stage);
    ISceneStage& Stage();

    /// Loads a scene directly, without a curtain.
    static void LoadScene(SceneName sceneName);
    /// Changes scene behind the curtain.
    void LoadSceneOnCurtain(SceneName sceneName, TransitionMode mode);

    /// Books the won battle's reward, clears the field and the hero's conditions, back to the dungeon.
    void Win();
    /// Music off, the hero's BattleLost reactions, the result a second later.
    void Lost();
    /// Music off, the result a second later.
    void FoodNothing();
    /// Opens the ending.
    void ClearGame();
    /// Shows the tutorial when the save has reached page `no`.
    void ShowTutorial(int no);

  private:
    engine::Routine ShowResultLater(bool foodNothing);

    engine::Component& _host;
    std::unique_ptr<ISceneStage> _stage;
};

}  // namespace game
