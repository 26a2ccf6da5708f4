/*
 * Shows battle units' state through two views behind one interface. The hero view holds no unit
 * itself: it passes each call on to Panel and moves only Frame on its own. The monster view keeps
 * a pointer to its unit and rewrites its texts in UpdateStatus alone, so after binding a unit or
 * changing its record that call must follow before the player sees it.
 */
#include "game/battle/BattleStatusPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/ConditionParams.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/JobParams.h"
#include "game/data/MonsterParams.h"
#include "game/records/ConditionStatus.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/CanvasUnitStatusController.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {

// "Name 3 Name 2": the held conditions with their strength, the way a player reads them at a glance.
std::string Conditions(UnitRecord& unit, size_t most) {
    std::string out;
    size_t shown = 0;
    for (const auto& status : unit.ConditionRecord().ConditionStatuses) {
        if (!status || status->Power <= 0) continue;
        // The count is compared before it is raised, so the mark appears only when a further
        // condition really exists: with most = 2, two held conditions print plainly and a third
        // prints " …" and ends the loop.
        if (shown++ == most) {
            out += " …";
            break;
        }
        const ConditionParams* row = status->ConditionParams();
        if (!out.empty()) out += "  ";
        out += (row ? row->GetName() : status->ID) + " " + std::to_string(status->Power);
    }
    return out;
}

}  // namespace

void HeroStatusView::SetStatus(UnitRecord* unit) {
    if (Panel) Panel->SetStatus(unit);
}

void HeroStatusView::ShowStatus() {
    if (Panel) Panel->ShowStatus();
}

void HeroStatusView::HideStatus() {
    if (Panel) Panel->gameObject().SetActive(false);
}

void HeroStatusView::UpdateStatus() {
    if (Panel) Panel->UpdateStatus();
}

void HeroStatusView::Shake() {
    if (Frame) StartRoutine(ShakeRoutine());
}

// Each frame's offset is added to the stored origin, not to the current position, so the jitter
// never adds up and stays within 8 units sideways and 5 up or down.
engine::Routine HeroStatusView::ShakeRoutine() {
    const engine::Vector2 origin = Frame->anchoredPosition;
    float elapsed = 0;
    while (elapsed < 0.4f) {
        Frame->anchoredPosition =
            origin + engine::Vector2{engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-5.0f, 5.0f)};
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    Frame->anchoredPosition = origin;
}

void MonsterStatusPanel::ShowStatus() {
    gameObject().SetActive(true);
}

void MonsterStatusPanel::HideStatus() {
    gameObject().SetActive(false);
}

void MonsterStatusPanel::UpdateStatus() {
    // With no unit bound the texts keep what they last showed.
    if (!_unit) return;
    UnitRecord& monster = *_unit;
    if (NameText) {
        const MonsterParams* row = monster.MonsterParams();
        NameText->SetText(row ? row->GetName() : monster.UnitCode());
    }
    if (LifeText) {
        std::string life = std::to_string(monster.GetLP()) + " / " + std::to_string(monster.GetMaxLP());
        const int guard = monster.GetStance(StanceCode::Guard);
        // Guard is shown only while positive: 12 of 30 life with 5 guard reads "12 / 30   +5".
        if (guard > 0) life += "   +" + std::to_string(guard);
        LifeText->SetText(life);
    }
    if (StateText) StateText->SetText(Conditions(monster, 2));
}

}  // namespace game
