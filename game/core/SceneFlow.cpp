/*
 * Moves the run between scenes by settling the run's records first and then handing the visible
 * part to the installed stage. Win books its changes before the dungeon loads, while Lost and
 * FoodNothing stop the music and leave the result to a delayed routine on the host.
 * DirectSceneStage ends the chain by calling the static LoadScene, which goes straight to the
 * current world.
 */
#include "game/core/SceneFlow.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/records/GameRecord.h"
#include "game/records/RecordHooks.h"
#include "game/records/RunContext.h"
#include "game/records/TeamRecord.h"

namespace game {

void DirectSceneStage::LoadSceneOnCurtain(SceneName scene, TransitionMode) {
    // Going through SceneFlow::LoadSceneOnCurtain here would call this stage again without end.
    SceneFlow::LoadScene(scene);
}

void DirectSceneStage::ShowResult(bool foodNothing) {
    engine::Debug::LogWarning(std::string("No result screen here; the run ended by ") +
                              (foodNothing ? "running out of food" : "defeat") + ".");
}

void DirectSceneStage::ShowTutorialPanel() {
    engine::Debug::LogWarning("No tutorial panel here.");
}

void ISceneStage::ShowNotice(const std::string& textId, const std::string& argument) {
    engine::Debug::LogWarning("No screen to show the notice " + textId +
                              (argument.empty() ? "" : " (" + argument + ")") + " on.");
}

void SceneFlow::SetStage(std::unique_ptr<ISceneStage> stage) {
    _stage = std::move(stage);
}

ISceneStage& SceneFlow::Stage() {
    // SetStage with null leaves the slot empty, so the fallback is made on the next use.
    if (!_stage) _stage = std::make_unique<DirectSceneStage>();
    return *_stage;
}

void SceneFlow::LoadScene(SceneName sceneName) {
    if (auto* world = engine::World::Current()) world->LoadScene(ToString(sceneName));
}

void SceneFlow::LoadSceneOnCurtain(SceneName sceneName, TransitionMode mode) {
    Stage().LoadSceneOnCurtain(sceneName, mode);
}

void SceneFlow::Win() {
    auto* team = RunContext::TeamRecord();
    auto* dungeon = RunContext::DungeonRecord();
    if (team) team->RewardStatus = RewardStatus::SpoilsOf(dungeon ? dungeon->RewardStatus.get() : nullptr);
    if (dungeon) dungeon->Monsters.clear();
    if (auto* hero = RunContext::HeroRecord()) hero->ResetCondition();
    LoadSceneOnCurtain(SceneName::Dungeon, TransitionMode::Normal);
}

void SceneFlow::Lost() {
    Stage().StopMusic();
    if (auto& boot = RecordHooks::Get().SetBootSkill)
        boot(RunContext::HeroRecord(), nullptr, SkillActionCode::BattleLost);
    _host.StartRoutine(ShowResultLater(false));
}

void SceneFlow::FoodNothing() {
    Stage().StopMusic();
    _host.StartRoutine(ShowResultLater(true));
}

void SceneFlow::ClearGame() {
    LoadSceneOnCurtain(SceneName::Ending, TransitionMode::Normal);
}

engine::Routine SceneFlow::ShowResultLater(bool foodNothing) {
    co_await engine::WaitSeconds(1.0);
    // The stage is looked up after the wait, so one installed during that second shows the result.
    Stage().ShowResult(foodNothing);
}

void SceneFlow::ShowTutorial(int no) {
    auto* record = RunContext::GameRecord();
    // With TutorialNo at 3, calls for page 2 or 4 do nothing.
    if (!record || no != record->TutorialNo) return;
    Stage().ShowTutorialPanel();
}

}  // namespace game
