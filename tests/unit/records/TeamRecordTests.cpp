/*
 * Checks the run-wide state of the team: money, food, service prices, reward offers, quest and NPC
 * draws, and the walk through the floors. The tests share one team record owned by the run
 * context, which is initialised afresh before each test. Counters link the calls: paid services
 * raise their own price until a reset, and quest and NPC counters raise the chance of a draw until
 * one succeeds. In the walk, progress must be added before the next dungeon is entered, because
 * the floors laid out ahead follow from it.
 */
#include "game/records/TeamRecord.h"

#include <algorithm>
#include <set>

#include "RecordFixture.h"
#include "engine/core/Debug.h"
#include "game/records/PlayRecord.h"

namespace game::testing {
namespace {

class TeamRecordTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        team = RunContext::TeamRecord();
        team->Init();
    }
    // Offers are compared by id, which shows whether the same choice came back.
    static std::vector<std::string> Ids(const std::vector<SkillRecordPtr>& list) {
        std::vector<std::string> ids;
        for (const auto& s : list) ids.push_back(s->GetID());
        return ids;
    }
    // Belongs to the run context, so the fixture never frees it.
    TeamRecord* team = nullptr;
};

TEST_F(TeamRecordTest, InitStartsARunFromThePlayRecord) {
    // Starting food and job come from the play record, so they have to be set before Init reads
    // them.
    RunContext::PlayRecord()->BaseFood = 130;
    RunContext::PlayRecord()->SelectJobCode = JobCode::Carpenter;
    // Leftovers of an earlier run, set so that the checks below prove Init clears them.
    team->Money = 40;
    team->SumBattleTurn = 9;
    team->ClearDungeons = {DungeonCode::Plain};
    team->QuestRate = {50, 60};
    team->Init();
    EXPECT_EQ(team->TeamStatus, TeamStatusCode::Ready);
    EXPECT_EQ(team->SumBattleTurn, 0);
    EXPECT_EQ(team->Money, 0);
    EXPECT_EQ(team->Food, 130);
    EXPECT_EQ(team->HeroRecord->JobCode(), JobCode::Carpenter);
    EXPECT_EQ(team->GetCost(NpcCode::Recovery), 50);
    EXPECT_EQ(team->DungeonRecord, nullptr);
    EXPECT_TRUE(team->ClearDungeons.empty());
    EXPECT_EQ(team->QuestRate, (std::array<int, 2>{-1, -1}));
}

TEST_F(TeamRecordTest, ServicePricesRiseAndResetWhenADungeonIsEntered) {
    team->Money = 1000;
    std::vector<std::string> used;
    // Stands in for the skill engine, because a service is delivered by using a skill on the hero.
    RecordHooks::Get().UseSkill = [&](std::shared_ptr<SkillRecord> record, UnitRecord* user) {
        EXPECT_EQ(user, team->HeroRecord.get());
        used.push_back(record->GetID());
    };
    std::vector<int> paid;
    for (int i = 0; i < 3; ++i) {
        int before = team->Money;
        EXPECT_TRUE(team->SetRecovery(true));
        paid.push_back(before - team->Money);
    }
    // The price is 50 for each use so far plus one: 50, 100, then 150.
    EXPECT_EQ(paid, (std::vector<int>{50, 100, 150}));
    EXPECT_TRUE(team->SetConditionup(false));
    EXPECT_EQ(used, (std::vector<std::string>{"Inn", "Inn", "Inn", "Cheer"}));
    team->ResetCost();
    EXPECT_EQ(team->GetCost(NpcCode::Recovery), 50);

    // 30 is below the price of 50, so the service is refused before money, price or skill use
    // change.
    team->Money = 30;
    EXPECT_FALSE(team->SetRecovery(true));
    EXPECT_EQ(team->Money, 30);
    EXPECT_EQ(team->GetCost(NpcCode::Recovery), 50) << "an unpaid service does not raise its price";
    EXPECT_EQ(used.size(), 4u);
}

TEST_F(TeamRecordTest, ServicesTakeNoMoneyWithoutASkillEngineToDeliverThem) {
    team->Money = 1000;
    // The errors are expected here, so they are kept off the console and collected by the listener
    // instead.
    engine::Debug::SetConsoleEnabled(false);
    std::vector<std::string> errors;
    const int listener = engine::Debug::AddListener(
        [&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    // No UseSkill hook is installed in this test. Both services must therefore fail before any
    // money is taken.
    EXPECT_FALSE(team->SetRecovery(true));
    EXPECT_FALSE(team->SetConditionup(false));
    // The listener holds a reference to the local error list, so it is removed before that list
    // goes out of scope.
    engine::Debug::RemoveListener(listener);
    engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(team->Money, 1000);
    EXPECT_EQ(team->GetCost(NpcCode::Recovery), 50);
    // Stops the test if the count is wrong, since the next check indexes the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Inn"), std::string::npos);
}

TEST_F(TeamRecordTest, MoneyRulesAndFreeMoneySwitch) {
    team->Money = 120;
    // 120 - 500 would leave -380; the balance is held at 0.
    team->AddMoney(-500);
    EXPECT_EQ(team->GetMoney(), 0);
    EXPECT_TRUE(team->GetIsLackMoney(1));
    EXPECT_FALSE(team->UseMoney(1));
    run->Cheat.freeMoney = true;
    // The free money switch has an effect only together with IsDebug.
    run->Cheat.IsDebug = true;
    EXPECT_FALSE(team->GetIsLackMoney(1000));
    EXPECT_TRUE(team->UseNpc(NpcCode::Levelup));
    EXPECT_EQ(team->GetMoney(), 0);
    EXPECT_EQ(team->GetCost(NpcCode::Levelup), 100) << "the counter still rises";
    run->Cheat.IsDebug = false;
    team->Money = 20;
    EXPECT_TRUE(team->UseMoney(-30));
    EXPECT_EQ(team->GetMoney(), 20) << "a price below 0 pays nothing and earns nothing";
}

TEST_F(TeamRecordTest, TradeOfferStaysUntilBoughtFromOrRedrawn) {
    team->Money = 500;
    auto first = Ids(team->SetItemReward(false));
    ASSERT_EQ(first.size(), 3u);
    // A set drops duplicates, so three entries mean three different items.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u) << "drawn without replacement";
    EXPECT_EQ(Ids(team->SetItemReward(false)), first);
    EXPECT_TRUE(team->SetTrade(true, false));
    EXPECT_EQ(Ids(team->RewardStatus->Items), first);
    EXPECT_TRUE(team->RewardStatus->IsItemCost);
    // Paying the trader uses up the offer, which is why the list is empty afterwards.
    EXPECT_TRUE(team->UseNpc(NpcCode::Trade));
    EXPECT_TRUE(team->TradeItems.empty());
    // Passing true draws a new offer and marks it as a redraw, while false returns the offer
    // already there.
    team->SetItemReward(true);
    EXPECT_TRUE(team->IsTradeReset);
    EXPECT_EQ(team->TradeItems.size(), 3u);
    Db().SkillData.ItemSkillList.resize(2);
    // Drops the kept offer as well as the prices. Without this the call with false would return
    // the old three items.
    team->ResetCost();
    EXPECT_EQ(team->SetItemReward(false).size(), 2u) << "fewer item rows give a shorter offer";
}

TEST_F(TeamRecordTest, EquipmentOfferSkipsOwnedEquipment) {
    auto& hero = *team->HeroRecord;
    const auto& list = Db().EquipmentData.EquipmentList;
    // Writing i + 2 on the left avoids an unsigned wrap for lists shorter than two. All but the
    // last two pieces are handed to the hero.
    for (size_t i = 0; i + 2 < list.size(); ++i)
        hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>(list[i].ID, 1));
    auto offer = team->GetEquipmentReward(1);
    // An offer normally has three entries, but only two pieces are not owned yet.
    ASSERT_EQ(offer.size(), 2u);
    std::set<std::string> offered{offer[0]->EquipmentCode, offer[1]->EquipmentCode};
    EXPECT_EQ(offered, (std::set<std::string>{"Gloves", "Belt"}));
    for (const auto& e : offer) hero.EquipmentRecord().AddEquipment(e);
    // Nothing is left to offer, so the result is empty. Skill rewards are not affected.
    EXPECT_TRUE(team->GetEquipmentReward(1).empty());
    EXPECT_EQ(team->GetSkillReward(1).size(), 3u);
}

TEST_F(TeamRecordTest, QuestAndNpcDrawsFollowTheirCounters) {
    // A count of 2 never gives a quest, and a failed draw leaves the counter as it was.
    team->questCount = 2;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(team->GetIsQuest());
    EXPECT_EQ(team->questCount, 2);
    team->questCount = 5;
    EXPECT_TRUE(team->GetIsQuest());
    EXPECT_EQ(team->questCount, 0);
    team->npcCount = 10;
    EXPECT_TRUE(team->GetIsNPC());
    EXPECT_EQ(team->npcCount, 0);
    struct Chance {
        bool quest;
        int count;
        double expected;
    } chances[] = {{true, 3, 0.6}, {true, 4, 0.8}, {false, 3, 0.3}, {false, 6, 0.6}, {false, 9, 0.9}};
    for (const auto& c : chances) {
        int hits = 0;
        // The counter is set again in each pass because a hit puts it back to 0. With 2000 draws
        // the standard error is about 0.011, well inside the tolerance of 0.05.
        for (int i = 0; i < 2000; ++i) {
            (c.quest ? team->questCount : team->npcCount) = c.count;
            if (c.quest ? team->GetIsQuest() : team->GetIsNPC()) ++hits;
        }
        EXPECT_NEAR(hits / 2000.0, c.expected, 0.05) << (c.quest ? "quest " : "npc ") << c.count;
    }

    team->SetStartDungeon(DungeonCode::Plain);
    // At 5 the first draw is certain and resets the counter, so exactly one of the rooms ahead can
    // hold the quest.
    team->questCount = 5;
    team->npcCount = 0;
    team->ChangeDungeonToNextDungeon(0);
    int quests = 0;
    for (const auto& next : team->NextDungeonRecords) quests += next->QuestID.empty() ? 0 : 1;
    EXPECT_EQ(quests, 1);
    EXPECT_EQ(team->questCount, 0);
}

TEST_F(TeamRecordTest, WalkLaysOutBossFloorsEveryTenth) {
    team->SetStartDungeon(DungeonCode::Plain);
    EXPECT_EQ(team->StartLevel, 1);
    EXPECT_EQ(team->HeroRecord->GetPoint(PointCode::MaterialPoint), 20);
    EXPECT_GE(team->FoodBag, 5);
    EXPECT_LE(team->FoodBag, 9);
    EXPECT_EQ(team->DungeonRecord->GetFloor(), 0);
    EXPECT_EQ(team->NextDungeonRecords[0]->GetFloor(), 1);
    EXPECT_GT(team->NextDungeonRecords[1]->GetMosnterCount(), 0) << "the first fields are battles";
    const int food = team->FoodBag;
    // After step n the team stands on floor n and sees floor n + 1. Steps 9 and 19 therefore lay
    // out the bosses of floors 10 and 20, and step 29 the last boss of floor 30.
    for (int step = 1; step <= 29; ++step) {
        team->AddProgress();
        // Alternates between the two directions, so that both are walked.
        team->ChangeDungeonToNextDungeon(step % 2);
        SCOPED_TRACE(step);
        for (const auto& next : team->NextDungeonRecords) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->GetFloor(), step + 1);
            BattleCategory expected = step == 29                ? BattleCategory::LastBoss1
                                      : step == 9 || step == 19 ? BattleCategory::DungeonBoss
                                                                : BattleCategory::Normal;
            if (expected != BattleCategory::Normal) {
                EXPECT_EQ(next->BattleCategory, expected);
                EXPECT_EQ(next->GetMosnterCount(), 1);
            } else {
                EXPECT_EQ(next->BattleCategory, BattleCategory::Normal);
            }
        }
    }
    EXPECT_EQ(team->GetProgress(), 29);
    EXPECT_EQ(team->GetProgressDisplay(20), 20);
    EXPECT_EQ(team->SumProgress, 29);
    EXPECT_EQ(RunContext::PlayRecord()->SumMoveNum, 29);
    // Each step eats one food, and the bag holds at most 9, so the stored value ends below 0
    // without being clamped.
    EXPECT_EQ(team->FoodBag, food - 29);
}

TEST_F(TeamRecordTest, UnknownServiceOrDirectionChangesNothing) {
    team->Money = 500;
    team->SetStartDungeon(DungeonCode::Plain);
    const auto current = team->DungeonRecord;
    const auto ahead = team->NextDungeonRecords;
    // Only 0 and 1 are directions; other values leave the current room and the rooms ahead as they
    // are.
    for (int direct : {-1, 2, 7}) {
        SCOPED_TRACE(direct);
        team->ChangeDungeonToNextDungeon(direct);
        EXPECT_EQ(team->DungeonRecord, current);
        EXPECT_EQ(team->NextDungeonRecords, ahead);
    }
    for (int code : {-1, 10, 99}) {
        SCOPED_TRACE(code);
        // An unknown service has a price of 0 but is still refused, so callers cannot take price 0
        // to mean free.
        EXPECT_EQ(team->GetCost(static_cast<NpcCode>(code)), 0);
        EXPECT_FALSE(team->UseNpc(static_cast<NpcCode>(code)));
        EXPECT_EQ(team->Money, 500);
    }
}

TEST_F(TeamRecordTest, ClearCountsAndFood) {
    team->AddClearDungeon(DungeonCode::Plain);
    team->AddClearDungeon(DungeonCode::River);
    team->AddClearDungeon(DungeonCode::Plain);
    EXPECT_EQ(team->GetClearNum(DungeonCode::Plain), 2);
    EXPECT_EQ(team->GetClearNum(DungeonCode::Tower), 0);
    team->Food = 2;
    team->EatFood(5);
    // The shortage is stored as -3 but read as 0. Food added later pays the shortage first: -3 + 4
    // = 1.
    EXPECT_EQ(team->Food, -3);
    EXPECT_EQ(team->GetFood(), 0);
    team->AddFood(4);
    EXPECT_EQ(team->GetFood(), 1);
}

}  // namespace
}  // namespace game::testing
