/*
 * Steps a battle round on the records. The hero's half runs BeginHeroTurn, DealOne per card,
 * BeginEndTurn, Reserve per card left, then FinishEndTurn; the monsters' half runs
 * BeginMonsterAction and, for one that can act, MonsterAct, then FinishMonsterTurn. Judge only
 * reads the outcome, while SetMonster is the one place that puts new units into the dungeon's
 * monster list.
 */
#include "game/battle/BattleTurnOrder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/battle/SkillDirector.h"
#include "game/data/SkillParams.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

void BattleTurnOrder::BeginHeroTurn(UnitRecord& hero, TeamRecord* team, SkillDirector* engine) {
    // BeginEndTurn clears this flag; while it is set, a repeated call neither counts the turn
    // again nor raises the reactions twice.
    if (hero.DeckRecord().IsDeal) return;
    if (team) team->SumBattleTurn += 1;
    if (hero.GetLP() > 0 && engine) engine->SetBootSkill(&hero, nullptr, SkillActionCode::CommandStart);
    hero.SetSkillCard();
}

SkillRecordPtr BattleTurnOrder::DealOne(UnitRecord& hero, SkillDirector* engine) {
    DeckRecord& deck = hero.DeckRecord();
    SkillRecordPtr card = deck.DrawCard("");
    // The count drops even when no card came, so a positive DealNum still runs down to zero on
    // empty piles.
    deck.DealNum -= 1;
    if (card && engine) {
        const SkillParams* row = card->SkillParams();
        if (row && !row->DealElement.empty()) engine->SetSkill(SkillStatus(card, BootCode::Deal, &hero, nullptr, nullptr));
    }
    return card;
}

void BattleTurnOrder::BeginEndTurn(UnitRecord& hero, int handCount) {
    hero.DeckRecord().IsDeal = false;
    hero.DestSkillNum = handCount;
}

void BattleTurnOrder::Reserve(const SkillRecordPtr& card, UnitRecord& hero, SkillDirector* engine) {
    const SkillParams* row = card ? card->SkillParams() : nullptr;
    if (row && !row->ReserveElement.empty() && engine)
        engine->SetSkill(SkillStatus(card, BootCode::Reserve, &hero, nullptr, nullptr));
}

void BattleTurnOrder::FinishEndTurn(UnitRecord& hero) {
    hero.DeckRecord().DestDealCards();
    hero.SetCommand(UnitRecord::CommandMode::After);
}

std::string BattleTurnOrder::BeginMonsterAction(UnitRecord& monster, SkillDirector* engine) {
    // The order matters: reactions are queued first, then the turn-start rules run, and whether
    // the monster can act is read last, so that what those rules change is already counted. A
    // fallen monster raises no reactions but still goes through the other two steps.
    if (monster.GetLP() > 0 && engine) engine->SetBootSkill(&monster, nullptr, SkillActionCode::CommandStart);
    monster.SetCommand(UnitRecord::CommandMode::Before);
    return monster.GetIsActionable();
}

void BattleTurnOrder::MonsterAct(UnitRecord& monster, SkillDirector* engine) {
    if (SkillRecordPtr skill = monster.GetNextSkill(true); skill && engine)
        engine->SetSkill(SkillStatus(skill, BootCode::Use, &monster, nullptr, nullptr));
    // Runs even when no skill was queued, so the monster moves on in its sequence either way.
    monster.SetNextSkill();
}

void BattleTurnOrder::FinishMonsterTurn(std::vector<std::shared_ptr<UnitRecord>>& monsters, TeamRecord* team) {
    // A copy: a turn-end reaction may replace entries of the field.
    for (const auto& monster : std::vector<std::shared_ptr<UnitRecord>>(monsters))
        if (monster) monster->SetCommand(UnitRecord::CommandMode::After);
    // Outside the loop: food is eaten once per monsters' turn, however many monsters stand in the
    // field.
    if (team) team->EatFood(1);
}

BattleTurnOrder::Outcome BattleTurnOrder::Judge(UnitRecord& hero, const DungeonRecord& dungeon,
                                                const TeamRecord* team) {
    if (hero.GetLP() <= 0) return Outcome::Lost;
    if (team && team->GetFood() <= 0) return Outcome::Starved;
    const auto& monsters = dungeon.Monsters;
    // Null entries count as fallen, and an empty list counts as a cleared field.
    const bool anyAlive = std::any_of(monsters.begin(), monsters.end(), [](const auto& m) { return m && m->GetLP() > 0; });
    if (anyAlive) return Outcome::Fighting;
    // StartSecondForm changes the category to LastBoss2, so the next cleared field is Won instead
    // of asking for the second form again.
    return dungeon.BattleCategory == BattleCategory::LastBoss1 ? Outcome::SecondForm : Outcome::Won;
}

void BattleTurnOrder::KeepAim(UnitRecord& hero, const std::vector<std::shared_ptr<UnitRecord>>& monsters) {
    // A lone monster is the target whatever TargetNo says, and while it lives TargetNo is left as
    // it was.
    const int index = monsters.size() == 1 ? 0 : hero.TargetNo;
    const bool targetDown = index < 0 || index >= static_cast<int>(monsters.size()) || !monsters[index] ||
                            monsters[index]->GetLP() <= 0;
    if (!targetDown) return;
    // With life 0, 5, 8 and TargetNo 0, the aim moves to 1. When nobody is alive TargetNo stays
    // unchanged.
    for (size_t i = 0; i < monsters.size(); ++i)
        if (monsters[i] && monsters[i]->GetLP() > 0) {
            hero.TargetNo = static_cast<int>(i);
            return;
        }
}

std::shared_ptr<UnitRecord> BattleTurnOrder::SetMonster(DungeonRecord& dungeon, const std::string& unitCode,
                                                        int enemyNo, int posNo,
                                                        std::vector<std::shared_ptr<UnitRecord>>& replaced) {
    auto& monsters = dungeon.Monsters;
    if (enemyNo < 0 || enemyNo >= static_cast<int>(monsters.size())) {
        // The field has fewer monsters than the replacement needs: add rather than write past the end.
        engine::Debug::LogWarning("Monster list has no index " + std::to_string(enemyNo) + "; " + unitCode +
                                  " is added at the end.");
        // With two monsters and enemyNo 5, the new one gets index 2. The record is built from this
        // corrected number, so it agrees with the list, while posNo is kept as given. The null
        // placeholder means nothing is added to `replaced`.
        enemyNo = static_cast<int>(monsters.size());
        monsters.push_back(nullptr);
    }
    auto monster = std::make_shared<UnitRecord>(unitCode, enemyNo, dungeon.GetFloorLevel(), posNo);
    if (monsters[enemyNo]) replaced.push_back(monsters[enemyNo]);
    monsters[enemyNo] = monster;
    return monster;
}

std::vector<std::shared_ptr<UnitRecord>> BattleTurnOrder::Metamorphose(
    DungeonRecord& dungeon, UnitRecord& fallen, const std::string& next,
    std::vector<std::shared_ptr<UnitRecord>>& replaced) {
    // Read first: the fallen unit may be released from the field by its own replacement.
    const int number = fallen.UnitNumber(), position = fallen.PositionNo;
    std::vector<std::shared_ptr<UnitRecord>> in{SetMonster(dungeon, next, number, position, replaced)};
    // The new form comes first in the result, then its companions. With two entries and a fallen
    // unit numbered 1, the form takes index 1, the left guard replaces index 0, and the right
    // guard's index 2 is past the end, so it is appended there.
    if (next == NamedContent::LastBossSecondFormUnit) {
        in.push_back(SetMonster(dungeon, std::string(NamedContent::LastBossLeftGuardUnit), 0, 0, replaced));
        in.push_back(SetMonster(dungeon, std::string(NamedContent::LastBossRightGuardUnit), 2, 2, replaced));
    }
    return in;
}

std::shared_ptr<UnitRecord> BattleTurnOrder::StartSecondForm(DungeonRecord& dungeon,
                                                             std::vector<std::shared_ptr<UnitRecord>>& replaced) {
    // The same constant serves as list index and slot. If the first form stood alone at index 0,
    // the new monster is appended at 1 and the fallen one stays in the list, which Judge and
    // KeepAim pass over by its life.
    auto monster =
        SetMonster(dungeon, std::string(LAST_BOSS_SECOND_FORM), LAST_BOSS_SECOND_FORM_SLOT, LAST_BOSS_SECOND_FORM_SLOT, replaced);
    dungeon.BattleCategory = BattleCategory::LastBoss2;
    return monster;
}

}  // namespace game
