/*
 * Fills one dungeon floor with a quest, an NPC or a battle and derives its levels, rewards and
 * icon. SetRandomField tries a quest, then an NPC, and falls back to SetNormalBattle; both battle
 * setters replace the monsters and the reward, take the enemy level from GetFloorLevel and build
 * units through AddMonster. The icon is read back from what was filled in, with monsters taking
 * priority over a quest and a quest over an NPC.
 */
#include "game/records/DungeonRecord.h"

#include "engine/core/Random.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/DungeonData.h"
#include "game/data/MonsterData.h"
#include "game/data/NpcData.h"
#include "game/data/QuestData.h"
#include "game/records/TeamRecord.h"

namespace game {

const DungeonParams* DungeonRecord::GetDungeonParams() const {
    if (!dungeonParams) {
        if (auto* data = RunContext::Data()) dungeonParams = data->DungeonData.GetDungeonParams(Code);
    }
    return dungeonParams;
}

int DungeonRecord::GetFloorLevel() const {
    const auto* row = GetDungeonParams();
    if (!row) return 1;
    auto* team = RunContext::TeamRecord();
    int progress = team ? team->GetProgress() : 0;
    // With a start level of 5, an increase of 2 and progress 3 the enemies are level 11.
    return row->StartEnemyLevel() + progress * row->IncreaseEnemyLevel();
}

int DungeonRecord::GetRewardLevel() const {
    const auto* row = GetDungeonParams();
    return row ? row->DungeonLevel() : 0;
}

void DungeonRecord::SetRandomField(bool isQuest, bool isNpc, int selectNo) {
    const auto& cheat = RunContext::Debug();
    auto* data = RunContext::Data();
    const std::string forcedQuest = cheat.Quest();
    // The forced quest applies to choice 1 and the forced NPC below to choice 0, so with both set
    // a pair of floors can show one of each.
    if (!forcedQuest.empty() && selectNo == 1) isQuest = true;
    if (isQuest) {
        QuestID =
            !forcedQuest.empty() ? forcedQuest : (data ? data->QuestData.GetRandomQuest() : std::string());
        return;
    }
    const NpcCode forcedNpc = cheat.NPC();
    if (forcedNpc != NpcCode::None && selectNo == 0) isNpc = true;
    if (isNpc) {
        NpcID = forcedNpc != NpcCode::None
                    ? forcedNpc
                    : (data ? data->NpcData.GetRandomNPC(GetRewardLevel()) : NpcCode::None);
        // When no NPC was found the floor becomes a normal battle instead of staying empty.
        if (NpcID != NpcCode::None) return;
    }
    SetNormalBattle(nullptr);
}

void DungeonRecord::AddMonster(const std::string& unitCode, int level, int position) {
    // The counter goes up with each unit, so monsters with the same code still get different
    // numbers.
    Monsters.push_back(std::make_shared<UnitRecord>(unitCode, enemyCounter++, level, position));
}

void DungeonRecord::SetNormalBattle(const std::vector<std::string>* monsters) {
    BattleCategory = game::BattleCategory::Normal;
    RewardStatus = std::make_shared<game::RewardStatus>();
    Monsters.clear();
    int level = GetFloorLevel();
    if (monsters) {
        int count = static_cast<int>(monsters->size());
        // A lone monster stands at position 1; several take 0, 1, 2 in list order. A given list
        // sets no money or skill reward.
        for (int i = 0; i < count; ++i) AddMonster((*monsters)[i], level, count == 1 ? 1 : i);
        return;
    }
    auto* data = RunContext::Data();
    if (!data) return;
    const auto* drawn = data->MonsterData.GetMonsterParamsGroup(Code, floor, false);
    if (!drawn) return;
    const auto& group = *drawn;
    int count = static_cast<int>(group.size());
    for (int i = 0; i < count; ++i) {
        AddMonster(group[i], level, count == 1 ? 1 : i);
        RewardStatus->Money += Monsters.back()->GetPrice();
    }
    // The roll is made even when DropSkill is on, which then asks for the skill reward whatever
    // the result.
    bool drop = engine::Random::Range(0, 100) < 50;
    if (drop || RunContext::Debug().DropSkill()) {
        if (auto* team = RunContext::TeamRecord()) RewardStatus->Skills = team->GetSkillReward(1);
    }
}

void DungeonRecord::SetBossField(int progress) {
    // The progress argument only chooses the category; the enemy level comes from the team's own
    // progress in GetFloorLevel.
    BattleCategory = progress == 30 ? game::BattleCategory::LastBoss1 : game::BattleCategory::DungeonBoss;
    Monsters.clear();
    RewardStatus = std::make_shared<game::RewardStatus>();
    auto* data = RunContext::Data();
    if (!data) return;
    const auto* drawn = data->MonsterData.GetMonsterParamsGroup(Code, floor, true);
    if (!drawn) return;
    const auto& group = *drawn;
    auto* team = RunContext::TeamRecord();
    auto* hero = RunContext::HeroRecord();
    int level = GetFloorLevel();
    int count = static_cast<int>(group.size());
    for (int i = 0; i < count; ++i) {
        AddMonster(group[i], level, count == 1 ? 1 : i);
        // Boss floors pay triple: prices 100 and 50 give 450.
        RewardStatus->Money += 3 * Monsters.back()->GetPrice();
        if (Code == DungeonCode::Tower && hero && hero->DeckRecord().IsNeedPoint(PointCode::MaterialPoint))
            RewardStatus->IsMaterial = true;
    }
    if (team) {
        RewardStatus->Specials = team->GetEquipmentReward(GetRewardLevel());
        RewardStatus->Skills = team->GetSkillReward(1);
    }
}

int DungeonRecord::GetIconIndex() const {
    if (!Monsters.empty()) {
        bool boss = BattleCategory == game::BattleCategory::DungeonBoss ||
                    BattleCategory == game::BattleCategory::LastBoss1;
        return boss ? 1 : 0;
    }
    if (!QuestID.empty()) return 2;
    if (NpcID != NpcCode::None) return 3;
    return -1;
}

}  // namespace game

namespace game {

std::string DungeonRecord::GetIcon() const {
    int index = GetIconIndex();
    auto* data = RunContext::Data();
    // Index -1 means the floor holds nothing to show, so there is no sprite to look up.
    if (index < 0 || !data) return std::string();
    return data->SpriteData.GetDungeonInfoSprite(index);
}

}  // namespace game
