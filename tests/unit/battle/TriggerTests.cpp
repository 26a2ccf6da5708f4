/*
 * Checks which events make a condition, a job or a piece of equipment queue a skill of its own,
 * and what the queued request carries. Events are raised directly with SetBootSkill, through a
 * unit's own methods, or by playing cards that hit, guard or consume. The results are read from
 * the waiting queue before the requests run, so tests look at it either without stepping or after
 * only a few frames. Loops over cases then run the queue empty, so that one case's requests are
 * not counted in the next.
 */
#include "BattleFixture.h"
#include "engine/core/Debug.h"
#include "game/records/ConditionRecord.h"
#include "game/records/EquipmentStatus.h"
#include "game/records/TeamRecord.h"

namespace game::test {
namespace {

class TriggerTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        AddMonster("Blob", 1000);
        // A job's reaction queues the skill named like the job, so each of the six needs a row.
        // The rows are empty because only the queueing matters here.
        for (const char* job : {"Lumberjack", "Hunter", "Tinker", "Singer", "Chemist", "Doctor"})
            AddSkill(job, {});
    }
    // Lists waiting requests in order. The one being resolved has already left the queue, which is
    // why a played card does not appear after the first step.
    std::vector<std::string> QueuedIds() const {
        std::vector<std::string> out;
        for (const auto& request : director->Queue()) out.push_back(request.SkillRecord->GetID());
        return out;
    }
};

TEST_F(TriggerTest, ConditionReactionScalesWithItsPowerAndWearsOnBoot) {
    AddSkill("Spikes", {});
    ConditionParams& thorns = AddReaction("Thorns", SkillActionCode::Defense, "Spikes");
    thorns.Dicrease = DicreaseCode::Boot;
    thorns.DicreaseAmount = DicreaseAmountCode::Minus;
    UnitRecord& hero = CreateHero();
    UnitRecord& blob = *CreateMonsters({"Blob"})[0];
    hero.ConditionRecord().SetCondition("Thorns", 4);

    std::vector<int> powers;
    // No step is taken between the hits, so the requests pile up and can be compared together.
    // Each boot takes the condition's present power and then wears it by one; the fifth finds
    // nothing left and queues nothing.
    for (int hit = 0; hit < 5; ++hit) director->SetBootSkill(&hero, &blob, SkillActionCode::Defense);
    for (const auto& request : director->Queue()) {
        EXPECT_EQ(request.SkillRecord->GetID(), "Spikes");
        EXPECT_EQ(request.BootCode, BootCode::Use);
        EXPECT_EQ(request.UserRecord, &hero);
        EXPECT_EQ(request.TargetRecord, &blob);
        EXPECT_FALSE(request.Action);
        // The condition's power travels on the queued card, so later wear does not weaken a
        // request that is already waiting.
        powers.push_back(request.SkillRecord->Power());
    }
    EXPECT_EQ(powers, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(hero.ConditionRecord().ConditionStatuses.empty());
}

TEST_F(TriggerTest, AttackReactionsAreAimedAtEachMonsterHit) {
    // A condition's skill, so its own hits raise no further Attack reactions.
    AddSkill("Riposte", {Element(SkillCode::Damage, TargetCode::Counter, 3)}).IsCondition = true;
    AddReaction("Retort", SkillActionCode::Attack, "Riposte");
    AddSkill("Sweep", {Element(SkillCode::Damage, TargetCode::EnemyAll, 10)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    hero.ConditionRecord().SetCondition("Retort", 1);
    Use(Card("Sweep"), hero);
    // One step resolves Sweep. The spacing between requests keeps both reactions waiting, so their
    // targets can still be read.
    world.Step(1);
    ASSERT_EQ(QueuedIds(), (std::vector<std::string>{"Riposte", "Riposte"}));
    EXPECT_EQ(director->Queue()[0].TargetRecord, monsters[0]);
    EXPECT_EQ(director->Queue()[1].TargetRecord, monsters[1]);
    RunUntilIdle();
    // Each monster loses 10 to the sweep and 3 to one riposte. If both counters went to the same
    // target, one would lose 6 and the other none.
    EXPECT_EQ(monsters[0]->GetLP(), 200 - 10 - 3);
    EXPECT_EQ(monsters[1]->GetLP(), 200 - 10 - 3);
}

TEST_F(TriggerTest, LumberjackFiresAtHalfLifeOrBelow) {
    AddCondition("Stout", {ConditionCode::LifeUp});
    struct Case {
        bool evenMax;
        int belowHalf;  // life relative to half the maximum
        bool fires;
    };
    const Case cases[] = {
        {false, 0, true}, {false, 1, false}, {true, 0, true}, {true, 1, false}, {true, -10, true}};
    for (const Case& c : cases) {
        UnitRecord& hero = CreateHero(JobCode::Lumberjack);
        if (c.evenMax) hero.ConditionRecord().SetCondition("Stout", 1);
        const int max = hero.GetMaxLP();
        // The hero's plain maximum is expected to be odd and Stout to make it even. The assertion
        // guards this, because the rounding cases below mean nothing with the wrong parity.
        ASSERT_EQ(max % 2 == 0, c.evenMax);
        // Integer division rounds down. For a maximum of 75 that gives 37, which is below half and
        // fires, while 38 is already above it; for 76, 38 is exactly half and fires, and 39 does
        // not.
        hero.SetLP(max / 2 + c.belowHalf);
        SCOPED_TRACE(testing::Message() << hero.GetLP() << " of " << max);
        // Both events are raised for the same attack, yet at most one request may result, so the
        // job must answer to only one of them.
        director->SetBootSkill(&hero, nullptr, SkillActionCode::SkillAttackPhysical);
        director->SetBootSkill(&hero, nullptr, SkillActionCode::SkillAttack);
        EXPECT_EQ(QueuedIds(), c.fires ? std::vector<std::string>{"Lumberjack"} : std::vector<std::string>{});
        RunUntilIdle();
    }
}

TEST_F(TriggerTest, JobReactionsNeedTheirEventAndRequirement) {
    struct Case {
        JobCode job;
        SkillActionCode event;
        int materialSpent, cardsLeft;
        bool fires;
    };
    // Hunter and Tinker answer to defeating someone, and Hunter does not answer to a death.
    // Chemist also needs a turn in which no material was spent, and Doctor at least one card left.
    // Carpenter has no reaction to a defeat, so no skill row is needed for it.
    const Case cases[] = {
        {JobCode::Hunter, SkillActionCode::Defeated, 0, 0, true},
        {JobCode::Hunter, SkillActionCode::Death, 0, 0, false},
        {JobCode::Tinker, SkillActionCode::Defeated, 0, 0, true},
        {JobCode::Singer, SkillActionCode::BattleStart, 0, 0, true},
        {JobCode::Singer, SkillActionCode::BattleWon, 0, 0, false},
        {JobCode::Chemist, SkillActionCode::BattleWon, 0, 0, true},
        {JobCode::Chemist, SkillActionCode::BattleWon, 2, 0, false},
        {JobCode::Doctor, SkillActionCode::CommandEnd, 0, 1, true},
        {JobCode::Doctor, SkillActionCode::CommandEnd, 0, 0, false},
        {JobCode::Carpenter, SkillActionCode::Defeated, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.job) << " on " << ToString(c.event));
        UnitRecord& hero = CreateHero(c.job);
        hero.MaterialNumInTurn = c.materialSpent;
        hero.DestSkillNum = c.cardsLeft;
        director->SetBootSkill(&hero, nullptr, c.event);
        EXPECT_EQ(QueuedIds(),
                  c.fires ? std::vector<std::string>{ToString(c.job)} : std::vector<std::string>{});
        // Empties the queue, otherwise a request from this case would show up in the next one's
        // list.
        RunUntilIdle();
    }
}

TEST_F(TriggerTest, HunterDefeatingTwoAtOnceFiresTwice) {
    AddSkill("Sweep", {Element(SkillCode::Damage, TargetCode::EnemyAll, 10)});
    UnitRecord& hero = CreateHero(JobCode::Hunter);
    auto monsters = CreateMonsters({"Blob", "Blob", "Blob"});
    // Sweep deals 10, so 4 is overkill and 10 falls to exactly 0; both count as defeats. The
    // middle monster survives and must not appear among the targets.
    monsters[0]->SetLP(4);
    monsters[2]->SetLP(10);
    Use(Card("Sweep"), hero);
    world.Step(1);
    EXPECT_EQ(QueuedIds(), (std::vector<std::string>{"Hunter", "Hunter"}));
    EXPECT_EQ(director->Queue()[0].TargetRecord, monsters[0]);
    EXPECT_EQ(director->Queue()[1].TargetRecord, monsters[2]);
}

// Only the hit that fells a monster defeats it: the later hits of the same attack land on a fallen
// unit (the aim moves on only at the next refresh) and must not pay out the defeat again.
TEST_F(TriggerTest, HittingAFallenMonsterIsNoNewDefeat) {
    SkillElement flurry = Element(SkillCode::Damage, TargetCode::Enemy, 10);
    flurry.boot = 3;
    AddSkill("Flurry", {flurry});
    UnitRecord& hero = CreateHero(JobCode::Hunter);
    auto monsters = CreateMonsters({"Blob", "Blob"});
    monsters[0]->SetLP(4);
    // Aims at the monster with 4 life, so the first hit already fells it and two more are still to
    // come.
    hero.TargetNo = 0;
    Use(Card("Flurry"), hero);
    world.Step(1 + 2 * 9);  // all three hits have landed
    // The reaction is still waiting because the flurry has yet to finish its last pause. Paying
    // for each hit would list Hunter three times.
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{"Hunter"});
    EXPECT_EQ(monsters[0]->GetLP(), 0);
    EXPECT_EQ(hero.GetGainExp(), monsters[0]->GetExp()) << "experience once, as the defeat";
}

TEST_F(TriggerTest, EquipmentFiresOnItsIntervalAndFlashes) {
    AddSkill("Tune", {});
    EquipmentParams& flute = AddEquipment(EquipmentCode::Flute);
    // The interval is set to 2 turns and only the start of the command phase counts, so the
    // CommandEnd raised in the loop must add nothing.
    flute._actionCode = SkillActionCode::CommandStart;
    flute._intervalCode = IntervalCode::Turn;
    flute._intervalNum = 2;
    flute._skill = "Tune";
    UnitRecord& hero = CreateHero();
    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Flute", 2));
    TeamRecord& team = *RunContext::TeamRecord();

    std::vector<int> firedOn;
    for (int turn = 1; turn <= 5; ++turn) {
        // The interval follows the team's turn count, so the test sets that directly instead of
        // playing out turns.
        team.SumBattleTurn = turn;
        director->SetBootSkill(&hero, nullptr, SkillActionCode::CommandStart);
        director->SetBootSkill(&hero, nullptr, SkillActionCode::CommandEnd);
        if (!director->Queue().empty()) {
            EXPECT_EQ(director->Queue().size(), 1u);
            EXPECT_EQ(director->Queue()[0].SkillRecord->GetID(), "Tune");
            EXPECT_EQ(director->Queue()[0].SkillRecord->Level, 2) << "fires at the equipment's level";
            firedOn.push_back(turn);
        }
        RunUntilIdle();
    }
    // Turns 2 and 4 are multiples of 2 and fire; 1, 3 and 5 do not. A flash is shown for each
    // firing and not for the skipped turns.
    EXPECT_EQ(firedOn, (std::vector<int>{2, 4}));
    EXPECT_EQ(view.Flashes, (std::vector<std::string>{"Flute", "Flute"}));
}

TEST_F(TriggerTest, RecordsReachTheEngineThroughTheirHooks) {
    UnitRecord& hero = CreateHero(JobCode::Singer);
    // The event is raised by the unit itself and not by calling the director, so this also proves
    // that the hook is connected. The second call must not raise it again.
    hero.StartBattle();
    hero.StartBattle();
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{"Singer"}) << "once per battle";
}

TEST_F(TriggerTest, ReactionsQueueBehindTheRequestThatRaisedThem) {
    AddSkill("Spark", {Element(SkillCode::Charge, TargetCode::Self, 1)});
    // Spark reacts to a consumable being used, while its charge of 1 shows at the end that the
    // reaction really ran.
    AddReaction("Static", SkillActionCode::Consumption, "Spark");
    SkillParams& potion = AddSkill("Potion", {Element(SkillCode::Recovery, TargetCode::Self, 5)});
    potion.UseCode = UseCode::Consumption;
    AddSkill("Wait", {});
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Static", 1);
    hero.SetLP(1);
    Use(Card("Potion"), hero);
    Use(Card("Wait"), hero);
    world.Step(1);
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{"Wait"}) << "the consumption event comes at the finish";
    // Ten frames in all let the potion finish and raise its event. Wait is still held by the
    // spacing, so Spark can be seen joining behind it and not jumping ahead.
    world.Step(9);
    EXPECT_EQ(QueuedIds(), (std::vector<std::string>{"Wait", "Spark"}));
    EXPECT_EQ(hero.ConsumptionSkillNum, 1);
    RunUntilIdle();
    // 1 life plus 5 from the potion; the reaction itself adds only charge.
    EXPECT_EQ(hero.GetLP(), 6);
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 1);
}

TEST_F(TriggerTest, AReactionRaisingItsOwnEventStopsAtTheChainDepthWithOneWarning) {
    // Not condition skills: their own hits and guards raise the events they react to again.
    AddSkill("Thorn", {Element(SkillCode::Damage, TargetCode::Counter, 1)});
    AddSkill("Bulwark", {Element(SkillCode::Guard, TargetCode::Self, 1)});
    AddReaction("Echo", SkillActionCode::Attack, "Thorn");
    EquipmentParams& shield = AddEquipment(EquipmentCode::Stone);
    shield._actionCode = SkillActionCode::SkillGuard;
    shield._skill = "Bulwark";
    AddSkill("Strike", {Element(SkillCode::Damage, TargetCode::Enemy, 1)});
    AddSkill("Brace", {Element(SkillCode::Guard, TargetCode::Self, 1)});
    struct Case {
        const char* card;
        const char* looping;
        const char* shown;  // effect template of the looping skill's element
    };
    const Case cases[] = {{"Strike", "Thorn", "DamageEffect"}, {"Brace", "Bulwark", "GuardEffect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looping);
        UnitRecord& hero = CreateHero();
        CreateMonsters({"Blob"});
        // Both loops are armed in both cases, but a damage card raises no guard event and a guard
        // card no attack event, so only the one under test runs.
        hero.ConditionRecord().SetCondition("Echo", 1);
        hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Stone", 1));
        view.Shown.clear();
        std::vector<std::string> warnings;
        // The listener writes into the local list by reference, so it has to be removed before the
        // list goes out of scope at the end of the pass.
        const int token = engine::Debug::AddListener(
            [&](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(message);
            });
        // Two uses: each starts its own chain, so each is cut at the same depth and reported once.
        Use(Card(c.card), hero);
        Use(Card(c.card), hero);
        RunUntilIdle(60);
        engine::Debug::RemoveListener(token);

        // The played card and the looping skill share an effect name, hence the 1: each use shows
        // its own effect plus one for each reaction up to the depth limit. With a limit of 5 this
        // would be 2 x 6 = 12.
        EXPECT_EQ(view.Of(c.shown).size(), 2u * (1 + SkillDirector::MAX_REACTION_DEPTH));
        ASSERT_EQ(warnings.size(), 2u);
        // The warning must name the skill that loops, not the card that started the chain.
        for (const auto& warning : warnings) EXPECT_NE(warning.find(c.looping), std::string::npos) << warning;
    }
}

}  // namespace
}  // namespace game::test
