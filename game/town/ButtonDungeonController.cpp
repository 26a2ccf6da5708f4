#include "game/town/ButtonDungeonController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/town/TownDirector.h"

namespace game {

void ButtonDungeonController::ButtonDungeon() {
    if (TownDirector) TownDirector->ButtonDungeonSelect(DungeonCode);
}

void ButtonDungeonController::ShowClearInfo(int clearNum) {
    if (_clearObject) _clearObject->SetActive(true);
    if (_clearNum) _clearNum->SetText(clearNum > 1 ? "x" + std::to_string(clearNum) : std::string());
}

}  // namespace game
