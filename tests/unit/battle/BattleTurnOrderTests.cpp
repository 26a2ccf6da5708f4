/*
 * Checks the rules that carry a battle from turn to turn: how its state is judged, how the hero's
 * turn opens and closes, how cards are dealt, how monsters act and how a boss changes form. The
 * tests call the static BattleTurnOrder functions directly, in the order a battle would, and read
 * the results from the hero, team and field records of the run. Only the monsters' action goes
 * through the skill director, so that test must also run frames before it looks at the life lost.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleTurnOrder.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"
#include "tests/unit/battle/BattleFixture.h"

namespace game::test {
namespace {

class BattleTurnOrderTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddSkill("Bite", {Element(SkillCode::Damage, TargetCode::Enemy, 3)}, CategoryCode::AttackPhysical);
        // The eggs, dragons and saurus rows keep the default skill list {"Wait"}, so a row of that
        // name has to exist; it has no elements and does nothing.
        AddSkill("Wait", {});
        // The rat trades "Wait" for a bite of 3 damage, the number behind the life check further
        // down.
        AddMonster("Rat").Skills = {"Bite"};
        AddMonster("Egg");
        AddMonster("TamagoDragon1");
        AddMonster("TamagoDragon2");
        AddMonster("TamagoSaurus2");
        AddMonster("TamagoSaurus3");
    }
    TeamRecord& Team() { return *RunContext::TeamRecord(); }
    // Both helpers dereference the run's records, so CreateMonsters must have laid out a field
    // before Field() is used.
    DungeonRecord& Field() { return *RunContext::DungeonRecord(); }
};

TEST_F(BattleTurnOrderTest, JudgeReadsTheHeroFirstThenTheFoodThenTheField) {
    struct Case {
        const char* name;
        int heroLife;
        int food;
        bool monsterAlive;
        BattleCategory category;
        BattleTurnOrder::Outcome expected;
    };
    // The rows that begin with "fallen" or "starved" make two conditions true at once to fix their
    // precedence. Food of -2 shows that starving covers values below zero, and an empty field in
    // LastBoss1 leads to the second form where the other categories give a win.
    const Case cases[] = {
        {"fighting", 10, 5, true, BattleCategory::Normal, BattleTurnOrder::Outcome::Fighting},
        {"won", 10, 5, false, BattleCategory::Normal, BattleTurnOrder::Outcome::Won},
        {"boss won", 10, 5, false, BattleCategory::DungeonBoss, BattleTurnOrder::Outcome::Won},
        {"first form down", 10, 5, false, BattleCategory::LastBoss1, BattleTurnOrder::Outcome::SecondForm},
        {"final won", 10, 5, false, BattleCategory::LastBoss2, BattleTurnOrder::Outcome::Won},
        {"fallen beats won", 0, 5, false, BattleCategory::Normal, BattleTurnOrder::Outcome::Lost},
        {"fallen beats starved", 0, 0, true, BattleCategory::Normal, BattleTurnOrder::Outcome::Lost},
        {"starved", 10, 0, true, BattleCategory::Normal, BattleTurnOrder::Outcome::Starved},
        {"starved beats won", 10, -2, false, BattleCategory::Normal, BattleTurnOrder::Outcome::Starved},
    };
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Rat"});
    // One hero and one rat serve all cases; each case sets all four inputs, so nothing carries
    // over from the case before.
    for (const auto& c : cases) {
        hero.SetLP(c.heroLife);
        Team().Food = c.food;
        monsters[0]->SetLP(c.monsterAlive ? 5 : 0);
        Field().BattleCategory = c.category;
        EXPECT_EQ(BattleTurnOrder::Judge(hero, Field(), &Team()), c.expected) << c.name;
    }
}

TEST_F(BattleTurnOrderTest, AHeroTurnCountsOnceUntilTheTurnEnds) {
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Rat"});
    Team().SumBattleTurn = 0;
    BattleTurnOrder::BeginHeroTurn(hero, &Team(), director);
    EXPECT_TRUE(hero.DeckRecord().IsDeal);
    // BeginHeroTurn leaves DealNum cards pending and draws none itself; DealOne does the drawing.
    EXPECT_EQ(hero.DeckRecord().DealNum, UnitRecord::BASE_DEALNUM);
    // A second start inside the same turn (a reload) neither counts nor deals again.
    BattleTurnOrder::BeginHeroTurn(hero, &Team(), director);
    EXPECT_EQ(Team().SumBattleTurn, 1);
    // Clearing IsDeal here is what lets the next BeginHeroTurn count as a new turn, so the sum
    // goes from 1 to 2.
    BattleTurnOrder::BeginEndTurn(hero, 3);
    EXPECT_FALSE(hero.DeckRecord().IsDeal);
    EXPECT_EQ(hero.DestSkillNum, 3);
    BattleTurnOrder::FinishEndTurn(hero);
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), UnitRecord::BASE_SKILLPOINT);
    BattleTurnOrder::BeginHeroTurn(hero, &Team(), director);
    EXPECT_EQ(Team().SumBattleTurn, 2);
}

TEST_F(BattleTurnOrderTest, DealingCountsOffEvenFromEmptyPiles) {
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Rat"});
    // Two copies of one card are the whole deck, fewer than a full deal asks for.
    hero.DeckRecord().AddSkillList(DeckRecord::DeckType::Normal, Card("Bite"), 2, false);
    hero.InitBattle(1);
    BattleTurnOrder::BeginHeroTurn(hero, &Team(), director);
    int drawn = 0;
    // DealOne returns whether a card was drawn, but lowers DealNum either way. If it did not count
    // off on empty piles, this loop would never end.
    while (hero.DeckRecord().DealNum > 0)
        if (BattleTurnOrder::DealOne(hero, director)) ++drawn;
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(hero.DeckRecord().DealCards.size(), 2u);
    EXPECT_EQ(hero.DeckRecord().DealNum, 0);
}

TEST_F(BattleTurnOrderTest, AMonsterActsWithItsNextSkillAndTheTurnEatsOneFood) {
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Rat", "Rat"});
    Team().Food = 10;
    const int life = hero.GetLP();
    for (UnitRecord* rat : monsters) {
        // An empty string means the monster may act; a fallen one gives the reason "Defeated"
        // instead, as checked below.
        ASSERT_EQ(BattleTurnOrder::BeginMonsterAction(*rat, director), "");
        BattleTurnOrder::MonsterAct(*rat, director);
        // MonsterAct hands its skill to the director, so frames must run before the bite reaches
        // the hero.
        RunUntilIdle();
    }
    // Two rats bite for 3 each, so 6 life is gone.
    EXPECT_EQ(hero.GetLP(), life - 6);
    monsters[1]->SetLP(0);
    EXPECT_EQ(BattleTurnOrder::BeginMonsterAction(*monsters[1], director), "Defeated");
    // The food is charged once for the whole monster turn, not once per monster: 10 becomes 9 with
    // two rats on the field.
    BattleTurnOrder::FinishMonsterTurn(Field().Monsters, &Team());
    EXPECT_EQ(Team().Food, 9);
}

TEST_F(BattleTurnOrderTest, KeepAimMovesOffAFallenTarget) {
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Rat", "Rat", "Rat"});
    hero.TargetNo = 1;
    BattleTurnOrder::KeepAim(hero, Field().Monsters);
    EXPECT_EQ(hero.TargetNo, 1);
    // With 0 and 1 down, index 2 is the one living target left for the aim to move to.
    monsters[0]->SetLP(0);
    monsters[1]->SetLP(0);
    BattleTurnOrder::KeepAim(hero, Field().Monsters);
    EXPECT_EQ(hero.TargetNo, 2);
}

TEST_F(BattleTurnOrderTest, TheLastBossChangesFormAndItsDragonBringsTwoCompanions) {
    CreateHero();
    CreateMonsters({"Egg", "Egg", "Egg"});
    std::vector<std::shared_ptr<UnitRecord>> replaced;
    // The first form stands in the middle of three, so the second form takes index 1 and one egg
    // goes to `replaced`.
    Field().BattleCategory = BattleCategory::LastBoss1;
    auto second = BattleTurnOrder::StartSecondForm(Field(), replaced);
    EXPECT_EQ(Field().BattleCategory, BattleCategory::LastBoss2);
    EXPECT_EQ(Field().Monsters[1], second);
    EXPECT_EQ(second->UnitCode(), "TamagoDragon1");
    EXPECT_EQ(second->PositionNo, 1);
    ASSERT_EQ(replaced.size(), 1u);

    // The dragon changes in place and the units on both sides give way to its companions. Three
    // more units leave the field, which makes 1 + 3 = 4 in `replaced`.
    auto in = BattleTurnOrder::Metamorphose(Field(), *second, "TamagoDragon2", replaced);
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(Field().Monsters[0]->UnitCode(), "TamagoSaurus2");
    EXPECT_EQ(Field().Monsters[1]->UnitCode(), "TamagoDragon2");
    EXPECT_EQ(Field().Monsters[2]->UnitCode(), "TamagoSaurus3");
    // Everything that left the field is kept: the engine may still be resolving against it.
    EXPECT_EQ(replaced.size(), 4u);
}

TEST_F(BattleTurnOrderTest, AReplacementPastTheFieldIsAddedAtTheEnd) {
    CreateHero();
    CreateMonsters({"Egg"});
    std::vector<std::shared_ptr<UnitRecord>> replaced;
    // The field holds one monster, so the requested place lies past its end. The rat is appended
    // at index 1 without a gap, and nothing is pushed out.
    auto added = BattleTurnOrder::SetMonster(Field(), "Rat", 5, 2, replaced);
    ASSERT_EQ(Field().Monsters.size(), 2u);
    EXPECT_EQ(Field().Monsters[1], added);
    EXPECT_TRUE(replaced.empty());
}

}  // namespace
}  // namespace game::test
