#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/GameCodes.h"
#include "game/records/RewardStatus.h"
#include "game/records/UnitRecord.h"

namespace game {

class DungeonParams;

/// One field of the dungeon walk: a floor that holds a battle, a boss, a quest, an NPC or nothing.
class DungeonRecord {
  public:
    DungeonRecord() = default;
    /// A field of `dungeonCode` at `floor`, nothing laid out.
    DungeonRecord(DungeonCode dungeonCode, int floor) : Code(dungeonCode), floor(floor) {}

    /// The dungeon row (cached).
    const DungeonParams* GetDungeonParams() const;
    /// Level of monsters created now.
    int GetFloorLevel() const;
    /// The dungeon's level.
    int GetRewardLevel() const;
    /// Lays out a quest, NPC or normal battle field.
    void SetRandomField(bool isQuest, bool isNpc, int selectNo);
    /// Lays out a normal battle; with unit codes, exactly those monsters and no reward.
    void SetNormalBattle(const std::vector<std::string>* monsters);
    /// Lays out a boss battle.
    void SetBossField(int progress);
    /// Index into the sprite catalogue's field pictures, -1 for none.
    int GetIconIndex() const;
    /// Asset ID of the field's picture; empty for an empty field.
    std::string GetIcon() const;
    /// Number of the field's monsters.
    int GetMosnterCount() const { return static_cast<int>(Monsters.size()); }
    /// Floor number the field was made for.
    int GetFloor() const { return floor; }

    template <class V>
    void Fields(V& v) {
        v("Code", Code);
        v("BattleCategory", BattleCategory);
        v("Monsters", Monsters);
        v("RewardStatus", RewardStatus);
        v("QuestID", QuestID);
        v("NpcID", NpcID);
    }

    DungeonCode Code = DungeonCode::None;
    game::BattleCategory BattleCategory = game::BattleCategory::Normal;
    std::vector<UnitRecordPtr> Monsters;
    std::shared_ptr<game::RewardStatus> RewardStatus = std::make_shared<game::RewardStatus>();
    std::string QuestID;
    NpcCode NpcID = NpcCode::None;

  private:
    void AddMonster(const std::string& unitCode, int level, int position);

    int floor = 0;
    int enemyCounter = 0;
    mutable const DungeonParams* dungeonParams = nullptr;
};

using DungeonRecordPtr = std::shared_ptr<DungeonRecord>;

}  // namespace game
