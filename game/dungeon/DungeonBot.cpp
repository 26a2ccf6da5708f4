/*
 * Offers one tap per call from the live director's buttons, forward first, and reports false when
 * neither can be tapped.
 */
#include "game/dungeon/DungeonBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/dungeon/DungeonDirector.h"
#include "game/ui/PanelBots.h"

namespace game {

bool DungeonBot::Move() {
    DungeonDirector* director = DungeonDirector::Instance;
    if (!director) return false;
    engine::GameObject* forward = director->ButtonForwardObject;
    if (forward && forward->activeInHierarchy()) return PanelBots::Tap(forward);
    engine::GameObject* turn = director->ButtonTurnObject;
    // The turn root stays hidden while the food panel is open, so mode 2 alone does not mean a
    // turn is possible.
    if (director->moveMode == 2 && turn && turn->activeInHierarchy()) {
        engine::Transform* side = turn->transform().Find(engine::Random::Range(0, 2) == 0 ? "Left" : "Right");
        return side && PanelBots::Tap(&side->gameObject());
    }
    return false;
}

}  // namespace game
