/*
 * Keeps the state of one run: money, service prices, the pending reward and the fields ahead. Init
 * clears it for a new run, and SetStartDungeon lays the first field with two choices after it.
 * ChangeDungeonToNextDungeon then enters one choice and deals two more. AddProgress advances the
 * counters that the quest draw, the NPC draw and the boss floors depend on. Paid services go
 * through UseNpc, which takes the money and raises the next price.
 */
#include "game/records/TeamRecord.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/records/GameRecord.h"
#include "game/records/RunContext.h"
#include "game/records/PlayRecord.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/EquipmentData.h"
#include "game/data/NamedContent.h"
#include "game/data/SkillData.h"
#include "game/records/RecordHooks.h"

namespace game {

// The reward starts as an empty object rather than null, so it can be read before Init.
TeamRecord::TeamRecord() : RewardStatus(std::make_shared<game::RewardStatus>()) {}

void TeamRecord::Init() {
    TeamStatus = TeamStatusCode::Ready;
    SumBattleTurn = 0;
    SumProgress = 0;
    auto* play = RunContext::PlayRecord();
    // Without a play record the run falls back to a Blacksmith and, below, 100 food.
    HeroRecord = std::make_shared<UnitRecord>(play ? play->SelectJobCode : JobCode::Blacksmith, 0);
    HeroRecord->AddItem(std::make_shared<SkillRecord>(std::string(NamedContent::StartingItemSkill), 1, 0, 0));
    Money = 0;
    Food = play ? play->BaseFood : 100;
    RewardStatus = std::make_shared<game::RewardStatus>();
    ResetCost();
    MaxRewardLevel = 1;
    DungeonRecord = nullptr;
    // No field lies ahead until SetStartDungeon fills both places; it also sets FoodBag, which
    // Init leaves alone.
    NextDungeonRecords = {nullptr, nullptr};
    progress = 0;
    questCount = 0;
    npcCount = 0;
    ClearDungeons.clear();
    ResetQuestRate();
}

void TeamRecord::AddMoney(int value) {
    // A negative value takes money away but stops at 0: 30 with -50 leaves 0.
    Money = std::max(0, Money + value);
}

bool TeamRecord::GetIsLackMoney(int cost) const {
    if (RunContext::Debug().FreeMoney()) return false;
    return Money < cost;
}

bool TeamRecord::UseMoney(int cost) {
    if (RunContext::Debug().FreeMoney()) return true;
    // A price equal to the money held can be paid, leaving 0.
    if (Money < cost) return false;
    // Paying never earns: a price below 0 (only a damaged save makes one) is paid as nothing.
    Money -= std::max(0, cost);
    return true;
}

int* TeamRecord::NpcNum(NpcCode code) {
    const int index = static_cast<int>(code);
    // The code serves as an index, so it is range-checked first; null means it has no price
    // counter.
    return index >= 0 && index < static_cast<int>(NpcNums.size()) ? &NpcNums[index] : nullptr;
}

int TeamRecord::GetCost(NpcCode code) const {
    // NpcNum is non-const because UseNpc writes through its pointer; here the counter is only
    // read.
    const int* count = const_cast<TeamRecord*>(this)->NpcNum(code);
    // ResetCost sets the counters to 1, so the first use costs 50, the second 100 and the third
    // 150.
    return count ? *count * 50 : 0;
}

bool TeamRecord::UseNpc(NpcCode code) {
    // A code with no price counter is no service: refuse it rather than hand it out for free.
    int* count = NpcNum(code);
    // The price is taken before the counter rises, and a refused payment leaves the counter
    // unchanged.
    if (!count || !UseMoney(GetCost(code))) return false;
    *count += 1;
    if (code == NpcCode::Trade) {
        // Emptying the stock makes the next SetItemReward draw new items.
        TradeItems.clear();
        IsTradeReset = false;
    }
    return true;
}

void TeamRecord::ResetCost() {
    NpcNums.fill(1);
    TradeItems.clear();
    IsTradeReset = false;
}

namespace {

bool UseService(TeamRecord& team, bool isCost, NpcCode code, std::string_view skill) {
    const std::string skillId(skill);
    // Without a skill engine in the scene the service could not be delivered: take no money for it.
    auto& use = RecordHooks::Get().UseSkill;
    if (!use) {
        engine::Debug::LogError(std::string("No skill engine to deliver \"") + skillId + "\"; nothing was paid.");
        return false;
    }
    // A free service skips UseNpc, so it leaves the next price alone. A refused payment ends here,
    // before the skill is used.
    if (isCost && !team.UseNpc(code)) return false;
    use(std::make_shared<SkillRecord>(skillId, 1, 0, 0), team.HeroRecord.get());
    return true;
}

}  // namespace

bool TeamRecord::SetRecovery(bool isCost) {
    return UseService(*this, isCost, NpcCode::Recovery, NamedContent::InnSkill);
}

bool TeamRecord::SetConditionup(bool isCost) {
    return UseService(*this, isCost, NpcCode::Conditionup, NamedContent::CheerSkill);
}

// Takes no money itself: isCost is only passed on in the reward. The new offer replaces the whole
// pending reward.
bool TeamRecord::SetTrade(bool isCost, bool isReset) {
    RewardStatus = std::make_shared<game::RewardStatus>();
    RewardStatus->Items = SetItemReward(isReset);
    RewardStatus->IsItemCost = isCost;
    return true;
}

std::vector<SkillRecordPtr> TeamRecord::SetItemReward(bool isReset) {
    if (isReset) {
        TradeItems.clear();
        IsTradeReset = true;
    }
    // Without a reset, existing stock is offered again, so reopening the trade does not redraw it.
    // The returned list is a copy, but its pointers share the same cards.
    if (!TradeItems.empty()) return TradeItems;
    std::vector<std::string> ids;
    if (auto* data = RunContext::Data())
        for (const auto& row : data->SkillData.ItemSkillList) ids.push_back(row.ID);
    while (TradeItems.size() < 3 && !ids.empty()) {
        // Each pick is removed from ids, so no row is drawn twice; fewer than three rows give a
        // shorter stock.
        int pick = engine::Random::Range(0, static_cast<int32_t>(ids.size()));
        TradeItems.push_back(std::make_shared<SkillRecord>(ids[pick], 1, 0, 0));
        ids.erase(ids.begin() + pick);
    }
    return TradeItems;
}

std::vector<SkillRecordPtr> TeamRecord::GetSkillReward(int level) const {
    std::vector<SkillRecordPtr> skills;
    auto* data = RunContext::Data();
    if (!data) return skills;
    // The level only steers which rows are drawn; the cards themselves start at level 1.
    for (const auto* row : data->SkillData.GetRandomSkills(3, level))
        skills.push_back(std::make_shared<SkillRecord>(row->ID, 1, 0, 0));
    return skills;
}

std::vector<EquipmentStatusPtr> TeamRecord::GetEquipmentReward(int dungeonLevel) const {
    std::vector<EquipmentStatusPtr> offers;
    auto* data = RunContext::Data();
    if (!data) return offers;
    std::vector<std::string> owned;
    if (HeroRecord)
        for (const auto& entry : HeroRecord->EquipmentRecord().GetEquipmentList())
            owned.push_back(entry->EquipmentCode);
    std::vector<std::string> candidates;
    for (const auto& row : data->EquipmentData.EquipmentList)
        if (std::find(owned.begin(), owned.end(), row.ID) == owned.end()) candidates.push_back(row.ID);
    // Equipment the hero already has was left out above, so a nearly complete collection yields
    // fewer than three offers, or none.
    for (int i = 0; i < 3 && !candidates.empty(); ++i) {
        int pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        offers.push_back(std::make_shared<EquipmentStatus>(candidates[pick], 1));
        candidates.erase(candidates.begin() + pick);
    }
    return offers;
}

void TeamRecord::SetFoodBag() {
    // The upper bound is exclusive, as in the index draws, so this gives 5 to 9.
    FoodBag = engine::Random::Range(5, 10);
}

void TeamRecord::SetStartDungeon(DungeonCode code) {
    if (HeroRecord) {
        StartLevel = HeroRecord->GetLevelStatus()[0];
        HeroRecord->InitDungeon();
    }
    progress = 0;
    questCount = 0;
    npcCount = 0;
    SetFoodBag();
    DungeonRecord = std::make_shared<game::DungeonRecord>(code, 0);
    for (int i = 0; i < 2; ++i) {
        NextDungeonRecords[i] = std::make_shared<game::DungeonRecord>(code, 1);
        // The first two choices never carry a quest or an NPC.
        NextDungeonRecords[i]->SetRandomField(false, false, i);
    }
}

bool TeamRecord::DrawQuest() {
    // Nothing is drawn until the counter reaches 3. The chance is then questCount in 5: 60% at 3,
    // 80% at 4, certain from 5. A hit restarts the count.
    if (questCount > 2 && engine::Random::Range(0, 5) < questCount) {
        questCount = 0;
        return true;
    }
    return false;
}

bool TeamRecord::DrawNpc() {
    // Same scheme over 10: 30% at 3, certain from 10.
    if (npcCount > 2 && engine::Random::Range(0, 10) < npcCount) {
        npcCount = 0;
        return true;
    }
    return false;
}

void TeamRecord::ChangeDungeonToNextDungeon(int direct) {
    if (direct < 0 || direct >= static_cast<int>(NextDungeonRecords.size())) {
        engine::Debug::LogError("ChangeDungeonToNextDungeon: no field ahead in direction " +
                                std::to_string(direct) + "; the walk stays where it is.");
        return;
    }
    DungeonRecord = NextDungeonRecords[direct];
    DungeonCode code = DungeonRecord ? DungeonRecord->Code : DungeonCode::None;
    // Counts on AddProgress having run for this move. The start field is floor 0 with floor 1
    // ahead; after one step progress is 1 and the new pair is floor 2.
    int floor = progress + 1;
    // New objects are needed because DungeonRecord now shares the chosen one; refilling it in
    // place would change the field just entered.
    for (auto& next : NextDungeonRecords) next = std::make_shared<game::DungeonRecord>(code, floor);
    // Every tenth floor puts a boss in both directions. Returning before the draws keeps the quest
    // and NPC counts for a later floor.
    if (floor % 10 == 0 || RunContext::Debug().Boss()) {
        for (auto& next : NextDungeonRecords) next->SetBossField(floor);
        return;
    }
    // -1 matches neither direction. A quest and an NPC each land on one side at most, possibly the
    // same one.
    int q = DrawQuest() ? engine::Random::Range(0, 2) : -1;
    int n = DrawNpc() ? engine::Random::Range(0, 2) : -1;
    for (int i = 0; i < 2; ++i) NextDungeonRecords[i]->SetRandomField(q == i, n == i, i);
}

int TeamRecord::GetProgressDisplay(int max) const {
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    // Progress 12 with max 10 shows 10.
    return std::clamp(progress, 0, std::max(0, max));
}

void TeamRecord::AddProgress() {
    if (auto* play = RunContext::PlayRecord()) play->SumMoveNum += 1;
    // SumProgress runs on until Init, while progress and the two draw counters also restart with
    // each SetStartDungeon.
    SumProgress += 1;
    progress += 1;
    questCount += 1;
    npcCount += 1;
    FoodBag -= 1;
}

bool TeamRecord::GetIsQuest() {
    // Asking changes state: a true answer resets questCount, so asking again at once gives false.
    return DrawQuest();
}

bool TeamRecord::GetIsNPC() {
    // Likewise resets npcCount on a true answer.
    return DrawNpc();
}

int TeamRecord::GetClearNum(DungeonCode code) const {
    // A code listed several times counts each time.
    return static_cast<int>(std::count(ClearDungeons.begin(), ClearDungeons.end(), code));
}

}  // namespace game
