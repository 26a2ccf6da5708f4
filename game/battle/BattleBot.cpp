#include "game/battle/BattleBot.h"

#include <set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BattleDirector.h"
#include "game/ui/ButtonCardController.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillDirector.h"
#include "game/core/GameManager.h"
#include "game/data/SkillParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"
#include "game/ui/PanelBots.h"

namespace game {

namespace {

bool CanPay(const SkillRecordPtr& card, UnitRecord& hero) {
    const SkillParams* row = card ? card->SkillParams() : nullptr;
    if (!row || row->UseElement.empty()) return false;
    return SkillDirector::GetSkillPoint(*card, hero, false) <= hero.GetPoint(PointCode::SkillPoint) &&
           SkillDirector::GetArrowPoint(*card, hero) <= hero.GetPoint(PointCode::ArrowPoint) &&
           SkillDirector::GetMaterialPoint(*card, hero) <= hero.GetPoint(PointCode::MaterialPoint);
}

// Cards the engine refused this turn although they looked payable (no place to act); not tried again.
struct TurnMemory {
    int turn = -1;
    std::set<const SkillRecord*> tried;
};
TurnMemory& Memory() {
    static TurnMemory memory;
    return memory;
}

}  // namespace

bool BattleBot::Move() {
    BattleDirector* director = BattleDirector::Instance;
    GameManager* manager = GameManager::Instance;
    UnitRecord* hero = GameManager::HeroRecord();
    DungeonRecord* dungeon = GameManager::DungeonRecord();
    if (!director || !manager || !hero || !dungeon || manager->IsBattleFinish) return false;
    if (!director->IsHeroCommand() || !director->IsSkillable()) return false;
    if (hero->DeckRecord().DealNum > 0) return false;  // the hand is still being dealt
    if (SkillDirector::Instance &&
        (SkillDirector::Instance->IsBooting() || SkillDirector::Instance->QueuedCount()))
        return false;

    const int turn = GameManager::TeamRecord() ? GameManager::TeamRecord()->SumBattleTurn : 0;
    TurnMemory& memory = Memory();
    if (memory.turn != turn) memory = {turn, {}};

    // Now and then pick another living monster, as a player spreading the hits would.
    std::vector<int> alive;
    for (int slot = 0; slot < BattleDirector::SLOT_COUNT; ++slot)
        if (MonsterSpriteController* picture = director->Sprite(slot))
            if (picture->UnitRecord && picture->UnitRecord->GetLP() > 0 && picture->gameObject().activeSelf())
                alive.push_back(slot);
    if (alive.size() > 1 && engine::Random::Range(0, 4) == 0) {
        const int slot = alive[engine::Random::Range(0, static_cast<int>(alive.size()))];
        if (slot != hero->TargetNo && PanelBots::Tap(&director->Sprite(slot)->gameObject())) return true;
    }

    std::vector<ButtonCardController*> payable;
    for (ButtonCardController* view : director->ButtonCards)
        if (!view->IsBootSkill && !memory.tried.count(view->SkillRecord.get()) &&
            CanPay(view->SkillRecord, *hero) && view->gameObject().activeInHierarchy())
            payable.push_back(view);
    if (!payable.empty()) {
        ButtonCardController* view = payable[engine::Random::Range(0, static_cast<int>(payable.size()))];
        // Tried once a turn, whether the tap reached the card or not: a card that stays covered or
        // out of reach is left, as a player would leave it, and the turn goes on.
        memory.tried.insert(view->SkillRecord.get());
        PanelBots::Tap(&view->gameObject());
        return true;
    }
    return PanelBots::Tap("EndTurnButton");
}

}  // namespace game
