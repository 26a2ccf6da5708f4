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
#include "game/ui/UiFactory.h"

namespace game {

namespace {

// "Name 3 Name 2": the held conditions with their strength, the way a player reads them at a glance.
std::string Conditions(UnitRecord& unit, size_t most) {
    std::string out;
    size_t shown = 0;
    for (const auto& status : unit.ConditionRecord().ConditionStatuses) {
        if (!status || status->Power <= 0) continue;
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

void HeroStatusPanel::ShowStatus() {
    gameObject().SetActive(true);
}

void HeroStatusPanel::HideStatus() {
    gameObject().SetActive(false);
}

void HeroStatusPanel::UpdateStatus() {
    if (!_unit) return;
    UnitRecord& hero = *_unit;
    const int max = std::max(1, hero.GetMaxLP());
    if (LifeBar) LifeBar->fillAmount = std::clamp(static_cast<float>(hero.GetLP()) / max, 0.0f, 1.0f);
    if (LifeText) LifeText->SetText(std::to_string(hero.GetLP()) + " / " + std::to_string(max));
    if (LevelText) LevelText->SetText(UiFactory::UiText("Level") + " " + std::to_string(hero.GetLevel()));
    if (GuardText) GuardText->SetText(std::to_string(hero.GetStance(StanceCode::Guard)));
    if (FoodText) {
        const TeamRecord* team = GameManager::TeamRecord();
        FoodText->SetText(std::to_string(team ? team->GetFood() : 0));
    }
    if (ConditionText) ConditionText->SetText(Conditions(hero, 4));
    if (JobIcon && !JobIcon->sprite)
        if (const DatabaseOperator* data = GameManager::Data())
            if (const JobParams* job = data->JobData.GetJobParams(hero.JobCode()))
                JobIcon->sprite = UiFactory::GetSprite(job->Icon);
}

void HeroStatusPanel::Shake() {
    if (Frame) StartRoutine(ShakeRoutine());
}

engine::Routine HeroStatusPanel::ShakeRoutine() {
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
    if (!_unit) return;
    UnitRecord& monster = *_unit;
    if (NameText) {
        const MonsterParams* row = monster.MonsterParams();
        NameText->SetText(row ? row->GetName() : monster.UnitCode());
    }
    if (LifeText) {
        std::string life = std::to_string(monster.GetLP()) + " / " + std::to_string(monster.GetMaxLP());
        const int guard = monster.GetStance(StanceCode::Guard);
        if (guard > 0) life += "   +" + std::to_string(guard);
        LifeText->SetText(life);
    }
    if (StateText) StateText->SetText(Conditions(monster, 2));
}

}  // namespace game
