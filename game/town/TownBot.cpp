#include "game/town/TownBot.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/records/TeamRecord.h"
#include "game/town/ButtonDungeonController.h"
#include "game/town/TownDirector.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/PanelBots.h"

namespace game {

namespace {
constexpr const char* DUNGEON_GO = "TownDialogs/Safe/DungeonDialog/Window/GoButton";
constexpr const char* REVIEW_CANCEL = "TownDialogs/Safe/ReviewDialog/Window/CancelButton";

struct Service {
    const char* path;
    NpcCode code;
};
constexpr Service SERVICES[] = {{"TownCanvas/Safe/Inn/Button", NpcCode::Recovery},
                                {"TownCanvas/Safe/Cheer/Button", NpcCode::Conditionup},
                                {"TownCanvas/Safe/Shop/Button", NpcCode::Trade}};
}  // namespace

bool TownBot::Move() {
    TownDirector* town = TownDirector::Instance;
    const TeamRecord* team = GameManager::TeamRecord();
    if (!town || !team || team->TeamStatus != TeamStatusCode::Town) return false;
    // A bot never leaves a review on anyone's behalf.
    if (town->ReviewDialog && town->ReviewDialog->IsOpen()) return PanelBots::Tap(REVIEW_CANCEL);
    if (town->DungeonDialog && town->DungeonDialog->IsOpen()) return PanelBots::Tap(DUNGEON_GO);

    if (engine::Random::Range(0, 3) == 0) {
        std::vector<const Service*> affordable;
        for (const Service& service : SERVICES)
            if (!team->GetIsLackMoney(team->GetCost(service.code))) affordable.push_back(&service);
        if (!affordable.empty()) {
            const Service* pick = affordable[engine::Random::Range(0, static_cast<int>(affordable.size()))];
            return PanelBots::Tap(pick->path);
        }
    }
    std::vector<engine::GameObject*> dungeons;
    for (ButtonDungeonController* button : town->ButtonDungeon)
        if (button->gameObject().activeInHierarchy()) dungeons.push_back(&button->gameObject());
    if (dungeons.empty()) return false;
    return PanelBots::Tap(dungeons[engine::Random::Range(0, static_cast<int>(dungeons.size()))]);
}

}  // namespace game
