// Short scripted fights with the shipped cards: each job's own way of playing must come out of the
// rules it leans on, not just read well on the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "game/data/DatabaseOperator.h"
#include "game/records/UnitRecord.h"

namespace game::test {
namespace {

// Plays shipped cards in small staged fights and measures what they did to life, points or guard.
// SetUp first builds the common battle fixture and then swaps the shipped tables into its run. A
// test creates a hero and foes, plays a card with Use or raises an event with SetBootSkill, and
// calls RunUntilIdle before reading the outcome. Many tests repeat the same fight with another
// job, which shows that the effect comes from the job and not from the card alone.
class JobPlay : public BattleFixture {
  protected:
    void SetUp() override {
        // Has to come first: it prepares the run that receives the shipped tables at the end of
        // this method.
        BattleFixture::SetUp();
        std::vector<std::string> problems;
        std::unique_ptr<DatabaseOperator> loaded =
            DatabaseOperator::LoadFrom(std::string(TEST_SOURCE_DIR) + "/../assets", problems);
        ASSERT_TRUE(loaded) << (problems.empty() ? "no catalogue" : problems.front());
        // The same tables are kept here and given to the run, so amounts that a test looks up are
        // the ones the fight uses.
        database = std::shared_ptr<DatabaseOperator>(std::move(loaded));
        run->SetDatabase(database);
    }

    /// Life a sturdy monster loses to one play of `card` by a hero of `job` at `lifeShare` percent life.
    int DamageOf(JobCode job, const std::string& card, int lifeShare = 100) {
        UnitRecord& hero = CreateHero(job);
        // Multiplying before dividing matters in whole numbers: 45 life at 40 percent gives 1800 /
        // 100 = 18, while 40 / 100 alone would be 0.
        hero.SetLP(hero.GetMaxLP() * lifeShare / 100);
        UnitRecord* foe = CreateMonsters({"MossSlug"}, 30).front();
        const int before = foe->GetLP();
        Use(Card(card), hero, foe);
        RunUntilIdle();
        return before - foe->GetLP();
    }
};

TEST_F(JobPlay, AWoundedLumberjackSwingsTwice) {
    const int fresh = DamageOf(JobCode::Lumberjack, "AxeChop");
    const int wounded = DamageOf(JobCode::Lumberjack, "AxeChop", 50);
    // A second job at the same half life separates the causes: if low life by itself raised the
    // damage, this blow would differ from the fresh one.
    const int smith = DamageOf(JobCode::Blacksmith, "AxeChop", 50);
    EXPECT_GT(fresh, 0);
    EXPECT_EQ(fresh, smith) << "life alone must not change the blow";
    EXPECT_GT(wounded, fresh) << "the half-life swing did not follow";
    // Three repetitions of the flurry each bring the axe down again.
    const int flurryFresh = DamageOf(JobCode::Lumberjack, "HatchetFlurry");
    const int flurryWounded = DamageOf(JobCode::Lumberjack, "HatchetFlurry", 40);
    // The gap between wounded and fresh is the worth of one extra swing. If that is 6, three
    // repetitions have to add 18.
    EXPECT_EQ(flurryWounded - flurryFresh, 3 * (wounded - fresh));
}

TEST_F(JobPlay, AFallingFoePaysTheHunterAndTheTinker) {
    struct Case {
        JobCode job;
        bool secondFoeHit;
        int materialGained;
    };
    const SkillParams* knack = database->SkillData.GetSkillParams("Tinker");
    ASSERT_NE(knack, nullptr);
    ASSERT_FALSE(knack->UseElement.empty());
    // The tinker's gain is read from the shipped row, so retuning it does not break the test; a
    // base value of 0 still expects 1. The blacksmith has neither reaction and shows what the bare
    // blow does.
    const Case cases[] = {
        {JobCode::Hunter, true, 0},
        {JobCode::Tinker, false, std::max(1, knack->UseElement.front().BaseValue)},
        {JobCode::Blacksmith, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.job));
        UnitRecord& hero = CreateHero(c.job);
        // Takes away the starting material, so the amount read at the end is exactly what the kill
        // paid.
        hero.AddPoint(PointCode::MaterialPoint, -UnitRecord::BASE_MATERIALPOINT);
        std::vector<UnitRecord*> foes = CreateMonsters({"MossSlug", "MossSlug"}, 10);
        // With one point of life left, a single blow is enough to make this foe fall and trigger
        // the reaction.
        foes[0]->SetLP(1);
        const int second = foes[1]->GetLP();
        Use(Card("WrenchWhack"), hero, foes[0]);
        RunUntilIdle();
        EXPECT_LT(foes[0]->GetLP(), 1);
        EXPECT_EQ(foes[1]->GetLP() < second, c.secondFoeHit);
        EXPECT_EQ(hero.GetPoint(PointCode::MaterialPoint), c.materialGained);
    }
}

TEST_F(JobPlay, TheSingerHasASongBeforeTheFirstCard) {
    struct Case {
        JobCode job;
        SkillResultCode result;
    };
    for (const Case& c : {Case{JobCode::Singer, SkillResultCode::Finish},
                          Case{JobCode::Blacksmith, SkillResultCode::OutOfPlace}}) {
        SCOPED_TRACE(ToString(c.job));
        // Two fights run in this one test, and the size check below expects a single result, so
        // the first fight's entry has to go.
        results.clear();
        UnitRecord& hero = CreateHero(c.job);
        UnitRecord* foe = CreateMonsters({"MossSlug"}, 10).front();
        // The opening event is raised by hand and run to its end before the card is played. Both
        // jobs get it, but only the singer's reaction answers with a song; the blacksmith's card
        // is then refused as OutOfPlace and the foe keeps its life.
        director->SetBootSkill(&hero, nullptr, SkillActionCode::BattleStart);
        RunUntilIdle();
        const int before = foe->GetLP();
        Use(Card("RingingNote"), hero, foe);
        RunUntilIdle();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results.front(), c.result);
        EXPECT_EQ(foe->GetLP() < before, c.result == SkillResultCode::Finish);
    }
}

TEST_F(JobPlay, TheCarpentersWallOutlastsTheTurnAndSwingsWithIt) {
    struct Case {
        JobCode job;
        bool keepsHalf;
    };
    for (const Case& c : {Case{JobCode::Carpenter, true}, Case{JobCode::Blacksmith, false}}) {
        SCOPED_TRACE(ToString(c.job));
        UnitRecord& hero = CreateHero(c.job);
        UnitRecord* foe = CreateMonsters({"MossSlug"}, 30).front();
        Use(Card("PlankWall"), hero);
        Use(Card("PlankWall"), hero);
        RunUntilIdle();
        const int raised = hero.GetStance(StanceCode::Guard);
        ASSERT_GT(raised, 0);
        // Stepping from After to Before carries the hero over a turn change, where guard is
        // normally lost. The carpenter keeps half in whole numbers, so 15 raised leaves 7.
        hero.SetCommand(UnitRecord::CommandMode::After);
        hero.SetCommand(UnitRecord::CommandMode::Before);
        EXPECT_EQ(hero.GetStance(StanceCode::Guard), c.keepsHalf ? raised / 2 : 0);
        const int before = foe->GetLP();
        Use(Card("BeamRam"), hero, foe);
        RunUntilIdle();
        // The ram reads the guard: with none left it barely scratches.
        if (c.keepsHalf) {
            EXPECT_GE(before - foe->GetLP(), raised / 2);
        } else {
            EXPECT_LT(before - foe->GetLP(), raised / 2);
        }
    }
}

TEST_F(JobPlay, TheChemistGetsMaterialBackOnlyForACleanFinish) {
    const SkillParams* brew = database->SkillData.GetSkillParams("Chemist");
    ASSERT_NE(brew, nullptr);
    ASSERT_FALSE(brew->UseElement.empty());
    const int pays = brew->UseElement.front().BaseValue;
    // A payment of zero would make the paying case look the same as the two that expect nothing.
    ASSERT_GT(pays, 0);
    struct Case {
        JobCode job;
        int spentThisTurn;
        int refund;
    };
    // One case pays, and each of the others changes one thing: material spent in the turn, or the
    // job.
    const Case cases[] = {{JobCode::Chemist, 0, pays}, {JobCode::Chemist, 4, 0}, {JobCode::Doctor, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.job) << " after " << c.spentThisTurn << " MP");
        UnitRecord& hero = CreateHero(c.job);
        hero.AddPoint(PointCode::MaterialPoint, -UnitRecord::BASE_MATERIALPOINT);
        // The spending counter is set directly instead of playing cards, which leaves the emptied
        // material total untouched.
        hero.MaterialNumInTurn = c.spentThisTurn;
        director->SetBootSkill(&hero, nullptr, SkillActionCode::BattleWon);
        RunUntilIdle();
        EXPECT_EQ(hero.GetPoint(PointCode::MaterialPoint), c.refund);
    }
}

TEST_F(JobPlay, TheDoctorMendsWhenCardsAreHeldBack) {
    struct Case {
        JobCode job;
        int held;
        bool mends;
    };
    const Case cases[] = {{JobCode::Doctor, 2, true}, {JobCode::Doctor, 0, false}, {JobCode::Hunter, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.job) << " holding " << c.held);
        UnitRecord& hero = CreateHero(c.job);
        // Starting at half life leaves room for healing to show. Only the direction is checked,
        // not the amount.
        hero.SetLP(hero.GetMaxLP() / 2);
        const int before = hero.GetLP();
        hero.DestSkillNum = c.held;
        director->SetBootSkill(&hero, nullptr, SkillActionCode::CommandEnd);
        RunUntilIdle();
        EXPECT_EQ(hero.GetLP() > before, c.mends);
    }
}

TEST_F(JobPlay, TheArchitectsRuleGrowsWithEveryUse) {
    UnitRecord& hero = CreateHero(JobCode::Architect);
    UnitRecord* foe = CreateMonsters({"MossSlug"}, 30).front();
    // One card record serves all three uses because the growth is kept on it. Its level goes from
    // 1 to 4, while the level asked for with true stays at 1.
    SkillRecordPtr rule = Card("SquareRule");
    std::vector<int> hits;
    for (int i = 0; i < 3; ++i) {
        const int before = foe->GetLP();
        Use(rule, hero, foe);
        RunUntilIdle();
        hits.push_back(before - foe->GetLP());
    }
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[1], hits[0]);
    EXPECT_GT(hits[2], hits[1]);
    EXPECT_EQ(rule->GetLevel(false), 4) << "one level per use, for this battle";
    EXPECT_EQ(rule->GetLevel(true), 1) << "the card's own level stays";
}

TEST_F(JobPlay, TheTamersBeastTearsAShareOfWhatIsLeft) {
    UnitRecord& hero = CreateHero(JobCode::Tamer);
    UnitRecord* foe = CreateMonsters({"MossSlug"}, 30).front();
    const int before = foe->GetLP();
    Use(Card("BeastBite"), hero, foe);
    RunUntilIdle();
    const std::vector<ShownEffect> hits = view.Of("fx_hit");
    // Only the blow shows up as a hit effect, which lets the test tell it apart from the bite in
    // the total loss.
    ASSERT_EQ(hits.size(), 1u);
    const int blow = hits.front().Number;
    ASSERT_GT(blow, 0);
    // After the blow the bite takes a tenth of the life still standing, rounded up.
    const int bite = (before - blow + 9) / 10;
    EXPECT_EQ(before - foe->GetLP(), blow + bite);
}

// The doctor's scalpel reads the cards held back last turn, the savant's theorems the cards spent in
// the battle; a plain blow reads neither.
TEST_F(JobPlay, CardsThatReadTheBattleGrowWithIt) {
    struct Case {
        JobCode job;
        const char* card;
        bool held;  // raise the cards held back, else the cards spent
        bool grows;
    };
    // Each card is tried against both counters, so a card that grew with the wrong one would fail
    // as surely as one that did not grow.
    const Case cases[] = {
        {JobCode::Doctor, "Scalpel", true, true},   {JobCode::Doctor, "Scalpel", false, false},
        {JobCode::Savant, "Theorem", false, true},  {JobCode::Savant, "Theorem", true, false},
        {JobCode::Tinker, "WrenchWhack", true, false}, {JobCode::Tinker, "WrenchWhack", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << (c.held ? " after cards held" : " after cards spent"));
        std::vector<int> hits;
        // The first pass, with the counter at 0, is the baseline for the second. Hero and foe are
        // made anew in each pass, so the counter is the only thing that differs.
        for (int count : {0, 10}) {
            UnitRecord& hero = CreateHero(c.job);
            (c.held ? hero.DestSkillNum : hero.ConsumptionSkillNum) = count;
            UnitRecord* foe = CreateMonsters({"MossSlug"}, 30).front();
            const int before = foe->GetLP();
            Use(Card(c.card), hero, foe);
            RunUntilIdle();
            hits.push_back(before - foe->GetLP());
        }
        EXPECT_GT(hits[0], 0);
        EXPECT_EQ(hits[1] > hits[0], c.grows) << hits[0] << " then " << hits[1];
    }
}

}  // namespace
}  // namespace game::test
