/*
 * Registers six scenes with the world and, when autoplay is set, gives each of them a move
 * function and then creates the auto player. Bots are keyed by the SceneName strings of their
 * scenes. PlayTitle is the one move function written here; it asks the title's director for its
 * state and taps objects by name.
 */
#include "game/scenes/SceneRegistry.h"

#include "engine/core/World.h"
#include "game/battle/BattleBot.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameCodes.h"
#include "game/dungeon/DungeonBot.h"
#include "game/dungeon/DungeonScene.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/ReadyBot.h"
#include "game/scenes/ReadyScene.h"
#include "game/scenes/EndingScene.h"
#include "game/scenes/TitleDirector.h"
#include "game/scenes/TitleScene.h"
#include "game/town/TownBot.h"
#include "game/town/TownScene.h"

namespace game {

namespace {
// Presses start, then the highest difficulty offered.
bool PlayTitle() {
    auto* director = engine::World::Current()->FindObjectOfType<TitleDirector>();
    // No move is made once the director reports a start, since the scene change is then under way.
    if (!director || director->IsStart()) return false;
    if (engine::GameObject::Find("Difficulty")) {
        // A tap that returns false moves on to the next lower index: if only Button0 and Button1
        // accept a tap, Button1 is chosen.
        for (int i = TitleDirector::DIFFICULTY_COUNT - 1; i >= 0; --i)
            if (AutoPlayer::Tap("TitleCanvas/Difficulty/Window/Button" + std::to_string(i))) return true;
        return false;
    }
    return AutoPlayer::Tap("StartButton");
}
}  // namespace

void RegisterGameScenes(engine::World& world, const GameOptions& options) {
    RegisterTitleScene(world);
    RegisterReadyScene(world);
    RegisterBattleScene(world);
    RegisterDungeonScene(world);
    RegisterTownScene(world);
    RegisterEndingScene(world);
    if (options.autoplay) {
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Title), PlayTitle);
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Ready), [] { return ReadyBot::Move(); });
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Battle), [] { return BattleBot::Move(); });
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Dungeon), [] { return DungeonBot::Move(); });
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Town), [] { return TownBot::Move(); });
        AutoPlayer::RegisterSceneBot(ToString(SceneName::Ending), PlayEnding);
        CreateAutoPlayer();
    }
}

}  // namespace game
