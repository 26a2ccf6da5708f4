/*
 * Picks one tap at a time for the preparation scene. Each call looks at what is open and answers
 * the topmost thing first: general panels, a card panel, the two windows, then the page
 * underneath. It keeps no state between calls, so marking a card takes more than one: the first
 * taps the card, a later one taps the mark button in the panel that opened. The paths and row
 * numbers have to match the object names given when the scene is built.
 */
#include "game/scenes/ReadyBot.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/records/PlayRecord.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/ReadyDirector.h"
#include "game/ui/AnimatedDialog.h"
#include "game/ui/CanvasSkillInfoController.h"
#include "game/ui/PanelBots.h"

namespace game {

namespace {

// A window still opening or closing does not count as open.
bool Open(const AnimatedDialog* dialog) {
    return dialog && dialog->IsOpen() && !dialog->IsTransition;
}

// The mark button of an open card panel, when it offers one.
engine::GameObject* TakeoutButton() {
    auto* info = engine::World::Current()->FindObjectOfType<CanvasSkillInfoController>();
    if (!info || !info->TakeoutObject || !info->TakeoutObject->activeInHierarchy()) return nullptr;
    for (engine::Transform* child : info->TakeoutObject->transform().children())
        if (child->gameObject().name() == "TakeoutButton") return &child->gameObject();
    return nullptr;
}

bool BuyOrStart(const PlayRecord& play) {
    // Half the visits to the page buy something, so runs differ in what they start with.
    if (engine::Random::Range(0, 2) == 0) {
        // Holds row numbers of the upgrade page: 0 to 9 are the specs, 10 is food, 11 the take-out
        // slot. If rows 0 and 3 and food are affordable the list is 0, 3, 10, and a draw of 2 taps
        // Row10.
        std::vector<int> affordable;
        for (int i = 0; i < 10; ++i)
            if (play.BaseSpecs[static_cast<size_t>(i)].Cost() <= play.GetFame()) affordable.push_back(i);
        if (play.GetFoodUpCost() <= play.GetFame()) affordable.push_back(10);
        if (play.GetTakeoutCost() > 0 && play.GetTakeoutCost() <= play.GetFame()) affordable.push_back(11);
        if (!affordable.empty()) {
            const int row = affordable[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int32_t>(affordable.size())))];
            return AutoPlayer::Tap(std::string(ReadyBot::ROWS) + std::to_string(row));
        }
    }
    return AutoPlayer::Tap(ReadyBot::START);
}

bool TakeAlong(const ReadyDirector& director, const PlayRecord& play) {
    if (play.GetTakeoutMax() > 0 && engine::Random::Range(0, 2) == 0) {
        // Positions are kept rather than records, because ShowSkillList creates the cards in
        // SkillRecords order: position 3 is the fourth child of the grid.
        std::vector<size_t> unmarked;
        for (size_t i = 0; i < director.SkillRecords.size(); ++i)
            if (director.SkillRecords[i] && !director.SkillRecords[i]->IsTakeout()) unmarked.push_back(i);
        engine::GameObject* grid = engine::GameObject::Find(ReadyBot::TAKEOUT_CARDS);
        if (!unmarked.empty() && grid) {
            const size_t pick = unmarked[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int32_t>(unmarked.size())))];
            const auto& cards = grid->transform().children();
            if (pick < cards.size()) return PanelBots::Tap(&cards[pick]->gameObject());
        }
    }
    return AutoPlayer::Tap(ReadyBot::TAKEOUT_START);
}

}  // namespace

bool ReadyBot::Move() {
    auto* director = engine::World::Current()->FindObjectOfType<ReadyDirector>();
    PlayRecord* play = GameManager::PlayRecord();
    if (!director || director->IsBooting() || director->IsLeaving() || !play) return false;
    if (PanelBots::Move()) return true;
    if (engine::World::Current()->FindObjectOfType<CanvasSkillInfoController>()) {
        if (engine::GameObject* mark = TakeoutButton()) return PanelBots::Tap(mark);
        return AutoPlayer::Tap("SkillInfo/Window/CloseButton");
    }
    if (Open(director->_checkAnimated)) return AutoPlayer::Tap(CHECK_GO);
    if (Open(director->_takeoutDialog)) return TakeAlong(*director, *play);
    // While the take-out window is moving, no tap may go to the page below it.
    if (director->_takeoutDialog && director->_takeoutDialog->IsTransition) return false;
    if (director->SpecObject && director->SpecObject->activeSelf()) return BuyOrStart(*play);
    return AutoPlayer::Tap(NEXT);
}

}  // namespace game
