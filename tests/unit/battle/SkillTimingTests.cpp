/*
 * Runs skills through the director's queue in stepped time and checks when hits land, which
 * requests are dropped and what the caller is told. Requests go in through Use or SetSkill, the
 * world is stepped, and the recorded effects in view give the time and number of each hit. The
 * callbacks collected in results show which requests ended normally: a dropped or interrupted one
 * leaves no entry. Several tests act in the middle of a request, so their step counts must stay
 * shorter than the request they disturb.
 */
#include "BattleFixture.h"
#include "engine/core/Time.h"
#include "game/records/ConditionRecord.h"

namespace game::test {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class SkillTimingTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddMonster("Blob", 1000);
    }
    // The effect name is made from the base value, so view.Of can separate the hits of different
    // skills. Two skills in one test therefore need different bases. boot is the number of hits.
    static SkillElement Strike(int base, int boot = 1) {
        SkillElement e = Element(SkillCode::Damage, TargetCode::Enemy, base);
        e.boot = boot;
        e.EffectPrefab = "Strike" + std::to_string(base);
        return e;
    }
};

TEST_F(SkillTimingTest, QueuedRequestsStartAtLeastTheSpacingApart) {
    AddSkill("Jab1", {Strike(1)});
    AddSkill("Jab2", {Strike(2)});
    AddSkill("Jab3", {Strike(3)});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    Use(Card("Jab1"), hero);
    Use(Card("Jab2"), hero);
    Use(Card("Jab3"), hero);
    RunUntilIdle();

    // The sizes are asserted and not merely expected, because the first entry of each list is read
    // right after.
    ASSERT_EQ(view.Of("Strike1").size(), 1u);
    ASSERT_EQ(view.Of("Strike2").size(), 1u);
    ASSERT_EQ(view.Of("Strike3").size(), 1u);
    const double t1 = view.Of("Strike1")[0].Time, t2 = view.Of("Strike2")[0].Time,
                 t3 = view.Of("Strike3")[0].Time;
    // A request can only start on a frame, so it may come late by up to a frame; 1.5 frames allows
    // for that plus rounding. The lower limit has only a tiny tolerance, since starting early
    // would break the spacing.
    for (double gap : {t2 - t1, t3 - t2}) {
        EXPECT_GE(gap, SkillDirector::SKILLACTION_INTERVAL - 1e-6);
        EXPECT_LE(gap, SkillDirector::SKILLACTION_INTERVAL + 1.5 * FRAME)
            << "no more than the pump's frame late";
    }
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(SkillTimingTest, ALongRequestHoldsTheNextOneUntilItEnds) {
    AddSkill("Flurry", {Strike(1, 7)});  // seven hits, about a second with the pauses
    AddSkill("Jab2", {Strike(2)});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    double flurryEnd = -1;
    director->SetSkill(SkillStatus(Card("Flurry"), BootCode::Use, &hero, nullptr,
                                   [&](SkillResultCode) { flurryEnd = engine::Time::timeAsDouble(); }));
    Use(Card("Jab2"), hero);
    RunUntilIdle();

    const auto hits = view.Of("Strike1");
    ASSERT_EQ(hits.size(), 7u);
    // Seven intervals, not six: the pause also follows the last hit, and the callback comes after
    // it.
    EXPECT_NEAR(flurryEnd - hits.front().Time, 7 * SkillDirector::BOOT_INTERVAL, 1e-6);
    ASSERT_EQ(view.Of("Strike2").size(), 1u);
    // The flurry outlasts the normal spacing, so the next request waits for its end and then
    // starts without a further spacing on top.
    EXPECT_GT(view.Of("Strike2")[0].Time, flurryEnd);
    EXPECT_LE(view.Of("Strike2")[0].Time, flurryEnd + 1.5 * FRAME);
}

TEST_F(SkillTimingTest, BootUpAddsHitsPausedAndPoweredAnew) {
    AddCondition("Haste", {ConditionCode::BootUp});
    ConditionParams& might = AddCondition("Might", {ConditionCode::AttackUp});
    might.Dicrease = DicreaseCode::Boot;
    might.DicreaseAmount = DicreaseAmountCode::Minus;
    AddSkill("Double", {Strike(5, 2)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    hero.ConditionRecord().SetCondition("Haste", 1);
    hero.ConditionRecord().SetCondition("Might", 3);
    const int life = monsters[0]->GetLP();
    Use(Card("Double"), hero);
    RunUntilIdle();

    const auto hits = view.Of("Strike5");
    // Two hits from the element and one from Haste at power 1.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].Time - hits[0].Time, SkillDirector::BOOT_INTERVAL, 1e-6);
    EXPECT_NEAR(hits[2].Time - hits[1].Time, SkillDirector::BOOT_INTERVAL, 1e-6);
    // The attack bonus wears by one at every hit's power, so each hit is weaker than the last.
    EXPECT_EQ(hits[0].Number, 8);
    EXPECT_EQ(hits[1].Number, 7);
    EXPECT_EQ(hits[2].Number, 6);
    // 8 + 7 + 6 = 21. A power computed once for the whole skill would take 24.
    EXPECT_EQ(monsters[0]->GetLP(), life - 21);
}

TEST_F(SkillTimingTest, AFallenUsersRequestIsDroppedWithoutCallback) {
    AddSkill("Jab1", {Strike(1)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    // The monster's request is queued first, so the hero's also proves that a dropped request does
    // not block the queue.
    monsters[0]->SetLP(0);
    director->SetSkill(SkillStatus(Card("Jab1"), BootCode::Use, monsters[0], nullptr,
                                   [this](SkillResultCode r) { results.push_back(r); }));
    Use(Card("Jab1"), hero);
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish})
        << "only the hero's request answered";
    EXPECT_EQ(hero.GetLP(), hero.GetMaxLP());
}

TEST_F(SkillTimingTest, EnemyAimedElementWithoutBattleEndsOutOfPlaceAfterPaying) {
    SkillParams& row = AddSkill("Throw", {Element(SkillCode::Charge, TargetCode::Self, 2), Strike(4),
                                          Element(SkillCode::Charge, TargetCode::Self, 3)});
    // The cost is paid before the elements run. With no monsters created, the second element finds
    // no battle and ends the skill there, leaving the 2 charge from the first.
    row.SkillPoint = 2;
    UnitRecord& hero = CreateHero();
    Use(Card("Throw"), hero);
    RunUntilIdle();
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::OutOfPlace});
    EXPECT_EQ(hero.GetPoint(PointCode::SkillPoint), 3) << "nothing refunded";
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 2) << "the first element stays, the last never ran";
    EXPECT_FALSE(director->IsBooting());
}

TEST_F(SkillTimingTest, AnEngineSwitchedOffAndOnGoesOnWithItsQueue) {
    AddSkill("Flurry", {Strike(1, 7)});
    AddSkill("Jab2", {Strike(2)});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    Use(Card("Flurry"), hero);
    Use(Card("Jab2"), hero);
    // A few frames are enough for the flurry to be under way while the other card still waits.
    // Deactivating the object ends the running routine but keeps the queue, so the only Finish is
    // that of Jab2.
    world.Step(3);
    director->gameObject().SetActive(false);
    world.Step(30);
    director->gameObject().SetActive(true);
    RunUntilIdle();
    EXPECT_LT(view.Of("Strike1").size(), 7u) << "the interrupted request ended";
    EXPECT_EQ(view.Of("Strike2").size(), 1u);
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
}

TEST_F(SkillTimingTest, ADisabledEngineFinishesItsRequestAndStartsNoOther) {
    AddSkill("Flurry", {Strike(1, 7)});  // about a second of hits and pauses
    AddSkill("Jab2", {Strike(2)});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    double flurryEnd = -1;
    director->SetSkill(SkillStatus(Card("Flurry"), BootCode::Use, &hero, nullptr,
                                   [&](SkillResultCode) { flurryEnd = engine::Time::timeAsDouble(); }));
    Use(Card("Jab2"), hero);
    world.Step(1);
    ASSERT_TRUE(director->IsBooting());

    // Switching the component off, unlike deactivating its object, leaves its routine running.
    director->SetEnabled(false);
    EXPECT_TRUE(director->IsBooting()) << "the request still resolves";
    // 31 frames are about half a second, well within the flurry's second, so it must still be
    // running while Jab2 stays queued.
    world.Step(30);
    EXPECT_TRUE(director->IsBooting());
    EXPECT_EQ(director->QueuedCount(), 1u) << "a disabled engine starts nothing";
    director->SetEnabled(true);
    RunUntilIdle();

    EXPECT_EQ(view.Of("Strike1").size(), 7u);
    ASSERT_EQ(view.Of("Strike2").size(), 1u) << "re-enabled, the queue goes on";
    EXPECT_GE(view.Of("Strike2")[0].Time, flurryEnd) << "the next request waits for the running one";
    // The flurry reports through its own callback, which only notes the time, so the single entry
    // belongs to Jab2.
    EXPECT_EQ(results, std::vector<SkillResultCode>{SkillResultCode::Finish});
}

TEST_F(SkillTimingTest, RequestsOfUnitsThatLeftTheFieldAreDropped) {
    AddSkill("Jab1", {Strike(1)});
    AddSkill("Flurry", {Strike(2, 4)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // For a monster, the enemy side is the hero, so each hit of this flurry takes 2 life from the
    // hero.
    director->SetSkill(SkillStatus(Card("Flurry"), BootCode::Use, monsters[0], nullptr,
                                   [this](SkillResultCode r) { results.push_back(r); }));
    director->SetSkill(SkillStatus(Card("Jab1"), BootCode::Use, monsters[1], nullptr,
                                   [this](SkillResultCode r) { results.push_back(r); }));
    // One step lands the first of four hits and leaves the second request waiting, so both states
    // are covered when the field is cleared.
    world.Step(1);
    // A won battle clears the field while a monster's request resolves and another waits.
    RunContext::DungeonRecord()->Monsters.clear();
    RunUntilIdle();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(view.Of("Strike2").size(), 1u) << "the running request stops after its current repetition";
    EXPECT_TRUE(view.Of("Strike1").empty());
    // One hit of 2 landed. The three remaining repetitions and the other monster's hit of 1 never
    // did.
    EXPECT_EQ(hero.GetLP(), hero.GetMaxLP() - 2);
}

}  // namespace
}  // namespace game::test
