// Checks over the shipped dungeons and their monsters that load cleanly but would stop a run: a chain
// that never reaches the Tower, a floor with nothing to fight, a last boss whose phases have no slot
// to fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/DatabaseOperator.h"
#include "game/data/GameCodes.h"

namespace game {
namespace {

class ShippedWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(5);
        const char* other = std::getenv("CONTENT_ASSETS");
        const std::string dir = other && *other ? other : std::string(TEST_SOURCE_DIR) + "/../assets";
        std::vector<std::string> problems;
        db = DatabaseOperator::LoadFrom(dir, problems);
        ASSERT_TRUE(db) << (problems.empty() ? "no catalogue" : problems.front());
    }
    const MonsterParams& Monster(const std::string& code) const {
        const MonsterParams* row = db->MonsterData.GetMonsterParams(code);
        EXPECT_NE(row, nullptr) << "no monster " << code;
        static const MonsterParams none;
        return row ? *row : none;
    }
    std::shared_ptr<DatabaseOperator> db;
};

// Clearing a dungeon discovers its NextCode: from the Plain every dungeon must come in turn, each a
// level above the last, and the chain must stop at the Tower.
TEST_F(ShippedWorld, TheChainLeadsFromThePlainThroughEveryDungeonToTheTower) {
    std::set<DungeonCode> visited;
    DungeonCode code = DungeonCode::Plain;
    int level = 0;
    while (code != DungeonCode::None) {
        ASSERT_TRUE(visited.insert(code).second) << "the chain comes back to " << ToString(code);
        const DungeonParams* d = db->DungeonData.GetDungeonParams(code);
        ASSERT_NE(d, nullptr) << ToString(code);
        EXPECT_GT(d->DungeonLevel(), level) << ToString(code) << " is no harder than the dungeon before it";
        level = d->DungeonLevel();
        if (d->NextCode == DungeonCode::None) {
            EXPECT_EQ(code, DungeonCode::Tower) << "the chain stops early";
        }
        code = d->NextCode;
    }
    for (const auto& entry : CodeNames<DungeonCode>())
        if (entry.Value != DungeonCode::None) {
            EXPECT_TRUE(visited.count(entry.Value)) << entry.Name;
        }
    EXPECT_EQ(db->DungeonData.GetDungeonParams(DungeonCode::Tower)->FloorNum, 30);
}

// Every floor that can be walked draws an encounter of one to four monsters that exist, and every
// tenth floor a boss encounter; the Tower's bands go through the same lookup the walk uses.
TEST_F(ShippedWorld, EveryFloorOfEveryDungeonHasSomethingToFight) {
    for (const DungeonParams& d : db->DungeonData.DungeonList) {
        SCOPED_TRACE(ToString(d.Code));
        for (int floor = 1; floor <= d.FloorNum; ++floor) {
            const bool boss = floor % 10 == 0;
            for (int draw = 0; draw < 8; ++draw) {
                const auto* group = db->MonsterData.GetMonsterParamsGroup(d.Code, floor, boss);
                ASSERT_NE(group, nullptr) << "floor " << floor << (boss ? " (boss)" : "");
                EXPECT_GE(group->size(), 1u);
                EXPECT_LE(group->size(), 4u) << "floor " << floor;
                // A boss may bring escorts; a normal floor never meets a boss.
                int bosses = 0;
                for (const std::string& code : *group) bosses += Monster(code).IsBoss ? 1 : 0;
                if (boss) {
                    EXPECT_GE(bosses, 1) << "floor " << floor;
                } else {
                    EXPECT_EQ(bosses, 0) << "floor " << floor;
                }
            }
        }
    }
}

// The rates ease off along the chain so the hero can keep up, but never so far that a dungeon is
// easier than the one before it: on each dungeon's middle floor its monsters' hardest hit and its
// boss's life must not fall below the previous dungeon's.
TEST_F(ShippedWorld, EnemiesHitHarderAndBossesLastLongerAlongTheChain) {
    auto hardestHit = [&](const MonsterParams& m, int level) {
        double best = 0;
        for (const std::string& id : m.Skills) {
            const SkillParams* s = db->SkillData.GetSkillParams(id);
            if (!s) continue;
            double hit = 0;
            for (const SkillElement& e : s->UseElement)
                if (e.SkillCode == SkillCode::Damage && e.Target == TargetCode::Enemy)
                    hit += e.boot * (e.BaseValue + e.RateValue / 100.0 * m.AttackRate / 100.0 * level);
            best = std::max(best, hit);
        }
        return best;
    };
    double lastHit = 0, lastLife = 0;
    for (DungeonCode code = DungeonCode::Plain; code != DungeonCode::None;) {
        const DungeonParams* d = db->DungeonData.GetDungeonParams(code);
        ASSERT_NE(d, nullptr);
        const int middle = d->StartEnemyLevel(0) + d->FloorNum / 2;
        const MonsterHavitat* roster = nullptr;
        for (const MonsterHavitat& r : db->MonsterData.HavitatList)
            if (r.Code == code) roster = &r;
        ASSERT_NE(roster, nullptr) << ToString(code);
        double hit = 0;
        int count = 0;
        std::set<std::string> seen;
        for (const MonsterGroup& g : roster->Groups)
            for (const std::string& unit : g.MonsterIDs)
                if (seen.insert(unit).second) {
                    hit += hardestHit(Monster(unit), middle);
                    ++count;
                }
        ASSERT_GT(count, 0);
        hit /= count;
        // The bosses of the dungeon's first boss floor (every group that floor may draw), at the level
        // they are met.
        double life = 0;
        int bosses = 0;
        for (const MonsterHavitat& r : db->MonsterData.BossHavitatList) {
            if (r.Code != code) continue;
            for (const MonsterGroup& g : r.Groups)
                if (g.floor <= 10)
                    for (const std::string& unit : g.MonsterIDs)
                        if (Monster(unit).IsBoss) {
                            life += Monster(unit).VitalRate / 100.0 * (2.0 * (d->StartEnemyLevel(0) + 9) + 10);
                            ++bosses;
                        }
            break;
        }
        ASSERT_GT(bosses, 0) << ToString(code);
        life /= bosses;
        EXPECT_GE(hit, lastHit) << ToString(code) << " hits softer than the dungeon before it";
        EXPECT_GE(life, lastLife) << ToString(code) << "'s boss falls sooner than the one before it";
        lastHit = hit;
        lastLife = life;
        code = d->NextCode;
    }
}

// The first phase is three units, since the second fills slots 0, 1 and 2; the dragon that comes down
// changes into its unbound form, and the four units the battle names are bosses that change no
// further (a metamorphosis there would keep the final battle from ending).
TEST_F(ShippedWorld, TheLastBossHasEverySlotItsPhasesReplace) {
    for (int draw = 0; draw < 16; ++draw) {
            const auto* group = db->MonsterData.GetMonsterParamsGroup(DungeonCode::Tower, 30, true);
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->size(), 3u);
            for (const std::string& code : *group)
                EXPECT_TRUE(Monster(code).Metamorphose().empty()) << code << " would change in the first phase";
    }
    EXPECT_EQ(Monster("TamagoDragon1").Metamorphose(), "TamagoDragon2");
    for (const char* code : {"TamagoDragon1", "TamagoDragon2", "TamagoSaurus2", "TamagoSaurus3"}) {
        EXPECT_TRUE(Monster(code).IsBoss) << code;
        EXPECT_FALSE(Monster(code).Skills.empty()) << code;
    }
    for (const char* code : {"TamagoDragon2", "TamagoSaurus2", "TamagoSaurus3"})
        EXPECT_TRUE(Monster(code).Metamorphose().empty()) << code;
}

// Personas are worth the unit's level, so a flat cut on damage or a guard bonus grows with the
// dungeons until the hero cannot get through at all (the first two dungeons' levels are still low
// enough); the element rules only shut out one kind of attack.
TEST_F(ShippedWorld, NoPersonaPastThePlainCutsDamageOrAddsGuardByLevel) {
    for (const auto* rosters : {&db->MonsterData.HavitatList, &db->MonsterData.BossHavitatList})
        for (const MonsterHavitat& roster : *rosters) {
            if (roster.Code == DungeonCode::Plain || roster.Code == DungeonCode::River) continue;
            for (const MonsterGroup& group : roster.Groups)
                for (const std::string& code : group.MonsterIDs)
                    for (const std::string& id : Monster(code).Personas()) {
                        const ConditionParams* c = db->ConditionData.GetConditionParams(id);
                        ASSERT_NE(c, nullptr) << id;
                        for (ConditionCode cc : c->ConditionCodes())
                            EXPECT_TRUE(cc != ConditionCode::DamagedDown && cc != ConditionCode::DamagedHalf &&
                                        cc != ConditionCode::GuardUp)
                                << code << " in " << ToString(roster.Code) << " carries " << id << " ("
                                << ToString(cc) << ")";
                    }
        }
}

}  // namespace
}  // namespace game
