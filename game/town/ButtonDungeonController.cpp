/*
 * Passes a map button's dungeon code to the town director and writes its clear mark: 1 clear shows
 * the mark with an empty count, 3 clears show "x3".
 */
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
    if (!_clearNum) return;
    std::string label;
    if (clearNum > 1) label.append("x").append(std::to_string(clearNum));
    _clearNum->SetText(label);
}

}  // namespace game
