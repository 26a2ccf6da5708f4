/*
 * Checks what skill elements do once the director resolves them: damage and its modifiers, the
 * events a hit raises, healing, conditions, deck changes, choice of targets and the effects shown.
 * A typical test adds rows, creates the hero and then the monsters, plays a card and compares
 * records, queued reactions or recorded effects. Timing matters: stepping a frame or a few leaves
 * reactions waiting in the director's queue where they can be inspected, while RunUntilIdle
 * resolves them and empties it. The director also remembers the latest hits between requests, so
 * in several tests the order of the cards is part of what is tested.
 */
#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "game/records/ConditionRecord.h"
#include "game/records/EquipmentStatus.h"
#include "game/records/RecordHooks.h"

namespace game::test {
namespace {

class SkillEffectTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The base life at level 5 is 2 * 5 + 10 = 20, and a rate of 1000 makes it ten times as
        // much.
        AddMonster("Blob", 1000);  // 200 life at level 5
        // This skill has no elements. Reactions fire it so that its ID in the queue shows that an
        // event was raised, without changing anything else.
        AddSkill("Mark", {});
    }
    static SkillElement Strike(int base, TargetCode target = TargetCode::EnemyAll) {
        return Element(SkillCode::Damage, target, base);
    }
    // Resolves one card and returns the red numbers it showed.
    std::vector<int> HitNumbers(const std::string& id, UnitRecord& user) {
        // Drops the effects of earlier cards, so the result holds this card's numbers alone. The
        // director should be idle, or the card would still be waiting after the one frame below.
        view.Shown.clear();
        Use(Card(id), user);
        world.Step(1);  // the request starts and its first repetition lands at once
        // Damage is shown in pure red; healing, guard and condition effects are left out by the
        // colour test.
        std::vector<int> out;
        for (const auto& e : view.Shown)
            if (e.Tint == Color{1, 0, 0, 1}) out.push_back(e.Number);
        return out;
    }
    // IDs of the waiting requests with the names of their users and other parties.
    std::vector<std::string> QueuedIds() const {
        std::vector<std::string> out;
        // The request being resolved has already left the queue, so the card just played is not in
        // this list, only what it triggered.
        for (const auto& request : director->Queue()) out.push_back(request.SkillRecord->GetID());
        return out;
    }
};

TEST_F(SkillEffectTest, TargetResistanceChangesOnlyItsOwnHit) {
    AddCondition("Asbestos", {ConditionCode::FireResist});
    SkillElement fire = Strike(10);
    fire.Attribute = AttributeCode::Fire;
    AddSkill("Flame", {fire});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // The resistance of 3 turns 10 into 7 for its wearer; the second blob still takes 10, so the
    // change isn't carried along the list of targets.
    monsters[0]->ConditionRecord().SetCondition("Asbestos", 3);
    EXPECT_EQ(HitNumbers("Flame", hero), (std::vector<int>{7, 10}));
    // PreDamage keeps the damage of the latest hit, one entry per target in the same order.
    EXPECT_EQ(director->PreDamage(), (std::vector<int>{7, 10}));
}

TEST_F(SkillEffectTest, GuardKillerDoublesOnlyTheGuardedTarget) {
    SkillElement breaker = Strike(10);
    breaker.skillOptionList = {SkillOption::GuardKiller};
    AddSkill("Breaker", {breaker});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // The guarded blob takes 10 * 2 - 5 = 15 and its guard is used up; the other has no guard and
    // takes the plain 10.
    monsters[0]->SetStance(StanceCode::Guard, 5);
    EXPECT_EQ(HitNumbers("Breaker", hero), (std::vector<int>{15, 10}));
    EXPECT_EQ(monsters[0]->GetStance(StanceCode::Guard), 0);
}

TEST_F(SkillEffectTest, StingGoesPastTheStances) {
    SkillElement sting = Strike(10);
    sting.skillOptionList = {SkillOption::Sting};
    AddSkill("Needle", {sting});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    // Together the stances could take 7 of the 10. The full number and both unchanged stances show
    // that neither was consulted.
    monsters[0]->SetStance(StanceCode::Guard, 4);
    monsters[0]->SetStance(StanceCode::Hide, 3);
    EXPECT_EQ(HitNumbers("Needle", hero), std::vector<int>{10});
    EXPECT_EQ(monsters[0]->GetStance(StanceCode::Guard), 4);
    EXPECT_EQ(monsters[0]->GetStance(StanceCode::Hide), 3);
}

TEST_F(SkillEffectTest, FullyGuardedHitShowsPerfectGuardAndWearsOnlyDefense) {
    // The fixture's catalogue lists just condition effects, so this one needs both a catalogue
    // entry and a registered template.
    database->PrefabData.EffectPrefabList.push_back(PrefabParams{"PerfectGuard", "PerfectGuardTemplate"});
    PrefabData::RegisterTemplate("PerfectGuardTemplate", [](engine::Transform*) {
        return engine::GameObject::Create("PerfectGuard");
    });
    // Code None changes no numbers, so these two conditions serve purely as wear counters: "Brace"
    // for being attacked at all, "Bruise" for losing life.
    ConditionParams& brace = AddCondition("Brace", {ConditionCode::None});
    brace.Dicrease = DicreaseCode::Defense;
    brace.DicreaseAmount = DicreaseAmountCode::Minus;
    ConditionParams& bruise = AddCondition("Bruise", {ConditionCode::None});
    bruise.Dicrease = DicreaseCode::DefenseDamaged;
    bruise.DicreaseAmount = DicreaseAmountCode::Minus;
    // The first two reactions belong to a hit without damage and must fire. "Brag" waits for
    // damage and must stay silent.
    AddReaction("Gloat", SkillActionCode::AttackNoDamaged, "Mark");
    AddReaction("Smug", SkillActionCode::DefenseNoDamaged, "Mark");
    AddReaction("Brag", SkillActionCode::AttackDamaged, "Mark");
    AddSkill("Poke", {Strike(6)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    UnitRecord& blob = *monsters[0];
    blob.SetStance(StanceCode::Guard, 20);
    blob.ConditionRecord().SetCondition("Brace", 2);
    blob.ConditionRecord().SetCondition("Bruise", 2);
    blob.ConditionRecord().SetCondition("Smug", 1);
    hero.ConditionRecord().SetCondition("Gloat", 1);
    hero.ConditionRecord().SetCondition("Brag", 1);

    EXPECT_EQ(HitNumbers("Poke", hero), std::vector<int>{0}) << "the number 0 is shown as nothing";
    ASSERT_EQ(view.Of("PerfectGuard").size(), 1u);
    // The hit of 6 comes off the guard of 20.
    EXPECT_EQ(blob.GetStance(StanceCode::Guard), 14);
    // Statuses keep the order they were set in: 0 is "Brace", worn from 2 to 1, and 1 is "Bruise",
    // untouched.
    EXPECT_EQ(blob.ConditionRecord().ConditionStatuses.at(0)->Power, 1);
    EXPECT_EQ(blob.ConditionRecord().ConditionStatuses.at(1)->Power, 2);
    // Two entries mean that "Brag" did not fire. The attacker's reaction is queued before the
    // defender's.
    ASSERT_EQ(director->Queue().size(), 2u);
    EXPECT_EQ(director->Queue()[0].UserRecord, &hero);
    EXPECT_EQ(director->Queue()[1].UserRecord, &blob);
    // The defender's reaction is aimed back at the attacker.
    EXPECT_EQ(director->Queue()[1].TargetRecord, &hero);
    // Templates are registered outside the fixture's database and would outlive this test; the
    // next one depends on this template being absent.
    PrefabData::ClearTemplates();
}

TEST_F(SkillEffectTest, PerfectGuardNeedsItsTemplate) {
    AddSkill("Poke", {Strike(6)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    // Hiding for 9 outweighs the hit of 6, but with no "PerfectGuard" entry or template set up, no
    // such effect may reach the view.
    monsters[0]->SetStance(StanceCode::Hide, 9);
    HitNumbers("Poke", hero);
    EXPECT_TRUE(view.Of("PerfectGuard").empty());
}

TEST_F(SkillEffectTest, HitRaisesEventsInOrder) {
    // Every event the attacker or the unit hit can raise fires a marked reaction.
    const std::pair<const char*, SkillActionCode> attacker[] = {
        {"A.Attack", SkillActionCode::Attack},
        {"A.WithoutChemical", SkillActionCode::AttackWithoutChemical},
        {"A.Target", SkillActionCode::AttackTarget},
        {"A.NoDamaged", SkillActionCode::AttackNoDamaged},
        {"A.Damaged", SkillActionCode::AttackDamaged},
        {"A.Defeated", SkillActionCode::Defeated},
        {"A.SkillAttack", SkillActionCode::SkillAttack},
        {"A.SkillAttackPhysical", SkillActionCode::SkillAttackPhysical},
    };
    const std::pair<const char*, SkillActionCode> defender[] = {
        {"D.Defense", SkillActionCode::Defense},
        {"D.Close", SkillActionCode::DefenseClose},
        {"D.NoDamaged", SkillActionCode::DefenseNoDamaged},
        {"D.Damaged", SkillActionCode::DefenseDamaged},
        {"D.SelfDamage", SkillActionCode::DefenseSelfDamage},
        {"D.Death", SkillActionCode::Death},
    };
    // Each event fires a skill named after it, so the IDs in the queue spell out the order in
    // which events were raised. The first letter, A or D, tells whose reaction it is.
    for (const auto& [id, event] : attacker) {
        AddSkill(id, {});
        AddReaction(std::string("On") + id, event, id);
    }
    for (const auto& [id, event] : defender) {
        AddSkill(id, {});
        AddReaction(std::string("On") + id, event, id);
    }
    // The SelfDamage attribute is there to raise D.SelfDamage. The element is listed twice so that
    // its second hit meets the same target again.
    SkillElement cut = Strike(8, TargetCode::Enemy);
    cut.Attribute = AttributeCode::SelfDamage;
    AddSkill("Cut", {cut, cut}, CategoryCode::AttackPhysical);
    SkillElement acid = Strike(8, TargetCode::Enemy);
    AddSkill("Acid", {acid}, CategoryCode::AttackChemical);

    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    UnitRecord& blob = *monsters[0];
    for (const auto& [id, event] : attacker) hero.ConditionRecord().SetCondition(std::string("On") + id, 1);
    for (const auto& [id, event] : defender) blob.ConditionRecord().SetCondition(std::string("On") + id, 1);

    Use(Card("Cut"), hero);
    world.Step(1);
    // The first hit has no A.Target, because no earlier hit on this blob exists, and no NoDamaged
    // entries, because life was lost. The SkillAttack events close the list, after the defender's.
    EXPECT_EQ(QueuedIds(), (std::vector<std::string>{"A.Attack", "A.WithoutChemical", "D.Defense", "D.Close",
                                                     "A.Damaged", "D.Damaged", "D.SelfDamage",
                                                     "A.SkillAttack", "A.SkillAttackPhysical"}));
    for (const auto& request : director->Queue()) {
        const bool own = request.SkillRecord->GetID()[0] == 'A';
        EXPECT_EQ(request.UserRecord, own ? &hero : &blob) << request.SkillRecord->GetID();
    }
    // Remembers how many entries came from the first hit, so that those of the second can be cut
    // out below.
    const size_t first = director->Queue().size();
    world.Step(9);  // the second element hits the same monster
    std::vector<std::string> second = QueuedIds();
    second.erase(second.begin(), second.begin() + static_cast<long>(first));
    // The second hit raises A.Attack and A.WithoutChemical again, which puts A.Target third, at
    // index 2.
    EXPECT_EQ(second.at(2), "A.Target");

    RunUntilIdle();
    // Acid strikes for 8, so 8 life is exactly enough to fell the blob.
    blob.SetLP(8);
    Use(Card("Acid"), hero);
    world.Step(1);
    // A chemical hit that fells: no close or non-chemical events, no AttackTarget on a fallen unit,
    // the fall's own Death event comes from the damage rule before the hit's events.
    EXPECT_EQ(QueuedIds(), (std::vector<std::string>{"D.Death", "A.Attack", "D.Defense", "A.Damaged",
                                                     "D.Damaged", "A.Defeated", "A.SkillAttack"}));
}

TEST_F(SkillEffectTest, ConditionSkillHitsRaiseOnlyDefeated) {
    AddReaction("OnAttack", SkillActionCode::Attack, "Mark");
    AddReaction("OnDefeated", SkillActionCode::Defeated, "Mark");
    SkillParams& row = AddSkill("Burn", {Strike(5)});
    // Marks the damage as coming from a condition rather than from an attack, which silences the
    // ordinary attack events.
    row.IsCondition = true;
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // The strike of 5 fells this blob and leaves the other standing, so one Defeated event is
    // expected, aimed at this one.
    monsters[1]->SetLP(5);
    hero.ConditionRecord().SetCondition("OnAttack", 1);
    hero.ConditionRecord().SetCondition("OnDefeated", 1);
    Use(Card("Burn"), hero);
    world.Step(1);
    ASSERT_EQ(director->Queue().size(), 1u);
    EXPECT_EQ(director->Queue()[0].TargetRecord, monsters[1]);
}

TEST_F(SkillEffectTest, AttackTargetNeedsTheSameUnitTwiceInARow) {
    AddReaction("Focus", SkillActionCode::AttackTarget, "Mark");
    AddSkill("Jab", {Strike(1, TargetCode::Enemy)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    hero.ConditionRecord().SetCondition("Focus", 1);
    // Plays one jab and reports whether "Focus" reacted. The queue is read after a single frame,
    // since RunUntilIdle would already have resolved the reaction.
    auto fired = [&](int targetNo) {
        hero.TargetNo = targetNo;
        Use(Card("Jab"), hero);
        world.Step(1);
        bool marked = false;
        for (const auto& request : director->Queue())
            marked = marked || request.SkillRecord->GetID() == "Mark";
        RunUntilIdle();
        return marked;
    };
    // The memory of the last target lasts from one request to the next: the second jab at 0 counts
    // as a repeat, moving to 1 starts over, and the second jab at 1 counts again.
    EXPECT_FALSE(fired(0));
    EXPECT_TRUE(fired(0));
    EXPECT_FALSE(fired(1));
    EXPECT_TRUE(fired(1));
}

TEST_F(SkillEffectTest, SpentChargeLeavesOnlyWhatTheSkillCharged) {
    AddSkill("Release", {Strike(10, TargetCode::Enemy), Element(SkillCode::Charge, TargetCode::Self, 3)});
    AddSkill("Gather", {Element(SkillCode::Charge, TargetCode::Self, 3)});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    // The stored 5 is added to the strike, 10 + 5 = 15, and spent. The 3 gained by the same skill
    // must survive that.
    hero.SetStance(StanceCode::Charge, 5);
    EXPECT_EQ(HitNumbers("Release", hero), std::vector<int>{15});
    RunUntilIdle();
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 3);

    // Without a hit the charge isn't spent, so 5 + 3 = 8 remain.
    hero.SetStance(StanceCode::Charge, 5);
    Use(Card("Gather"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.GetStance(StanceCode::Charge), 8);
}

TEST_F(SkillEffectTest, PointElementsRaiseOrLower) {
    SkillElement drainSp = Element(SkillCode::SkillPoint, TargetCode::EnemyAll, 2);
    // This key turns the element from raising points into lowering them.
    drainSp.Key = "Down";
    AddSkill("Daze", {drainSp});
    AddSkill("Quiver", {Element(SkillCode::ArrowPoint, TargetCode::Self, 5)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // Lowering by 2 takes 5 to 3, but 1 stops at 0 instead of going negative.
    monsters[0]->AddPoint(PointCode::SkillPoint, 5);
    monsters[1]->AddPoint(PointCode::SkillPoint, 1);
    // Leaves 1 arrow of 2, so gaining 5 fills the pool and the rest is lost.
    hero.DecresePoint(PointCode::ArrowPoint, 1);
    Use(Card("Daze"), hero);
    Use(Card("Quiver"), hero);
    RunUntilIdle();
    EXPECT_EQ(monsters[0]->GetPoint(PointCode::SkillPoint), 3);
    EXPECT_EQ(monsters[1]->GetPoint(PointCode::SkillPoint), 0);
    EXPECT_EQ(hero.GetPoint(PointCode::ArrowPoint), 2) << "clamped at the maximum";
}

TEST_F(SkillEffectTest, DrainHealsFromTheLatestHit) {
    AddCondition("Mend", {ConditionCode::RecoveryUp});
    // Heals a base of 2 plus 50 percent of the latest hit.
    SkillElement drain = Element(SkillCode::Drain, TargetCode::Self, 2, 50);
    AddSkill("Bite", {Strike(7, TargetCode::Enemy), drain});
    AddSkill("Nibble", {Strike(0, TargetCode::Enemy), drain});
    AddSkill("Leech", {drain});
    UnitRecord& hero = CreateHero();
    CreateMonsters({"Blob"});
    hero.SetLP(10);
    hero.ConditionRecord().SetCondition("Mend", 1);
    // This must be played before any strike. With no hit to draw on, the element stops early, so
    // even the bonus from "Mend" doesn't heal.
    Use(Card("Leech"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.GetLP(), 10) << "no hit in this scene yet: nothing at all";
    EXPECT_TRUE(view.Of("DrainEffect").empty());
    // Takes "Mend" away so that the next number comes from the hit alone.
    hero.ConditionRecord().RemoveConditionCategory(ConditionCategory::Good);

    Use(Card("Bite"), hero);
    RunUntilIdle();
    // Half of 7 plus 2 is 5.5, which comes out as 6, and 10 + 6 = 16.
    EXPECT_EQ(hero.GetLP(), 16);
    ASSERT_EQ(view.Of("DrainEffect").size(), 1u);
    EXPECT_EQ(view.Of("DrainEffect")[0].Number, 6);

    hero.ConditionRecord().SetCondition("Mend", 1);
    // A hit of 0 drains nothing, and the base of 2 isn't added either. "Mend" still gives its 1,
    // from 16 to 17, but the number shown stays 0.
    Use(Card("Nibble"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.GetLP(), 17) << "only the recovery bonus heals";
    EXPECT_EQ(view.Of("DrainEffect").back().Number, 0);
}

TEST_F(SkillEffectTest, SwallowNeedsAnEarlierHitAndFellsLikeAHit) {
    AddReaction("LastWords", SkillActionCode::Death, "Mark");
    // The rate is the share of the target's current life that is swallowed, here half.
    SkillElement swallow = Element(SkillCode::Swallow, TargetCode::Enemy, 0, 50);
    AddSkill("Gulp", {swallow});
    AddSkill("Chomp", {Strike(10, TargetCode::Enemy), swallow});
    AddSkill("Devour",
             {Strike(1, TargetCode::Enemy), Element(SkillCode::Swallow, TargetCode::Enemy, 0, 100)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob"});
    UnitRecord& blob = *monsters[0];
    blob.ConditionRecord().SetCondition("LastWords", 1);

    // On its own the swallow has no earlier hit to follow, so the blob keeps its full 200.
    Use(Card("Gulp"), hero);
    RunUntilIdle();
    EXPECT_EQ(blob.GetLP(), 200) << "no hit in this scene yet";
    // The strike lands first, 200 - 10 = 190, and the swallow then takes half of what is left.
    Use(Card("Chomp"), hero);
    RunUntilIdle();
    EXPECT_EQ(blob.GetLP(), 95);  // 190 less half of it

    Use(Card("Devour"), hero);
    // Ten frames cover both elements but leave the Death reaction in the queue for the checks
    // below.
    world.Step(10);  // the hit and the swallow
    EXPECT_EQ(blob.GetLP(), 0);
    // A fall by swallowing earns the attacker the blob's experience, as checked here.
    EXPECT_EQ(hero.GetGainExp(), blob.GetExp());
    ASSERT_FALSE(director->Queue().empty());
    EXPECT_EQ(director->Queue().back().UserRecord, &blob);
    EXPECT_EQ(director->Queue().back().SkillRecord->GetID(), "Mark");
}

TEST_F(SkillEffectTest, SwallowedHeroIsResuscitatedOrLost) {
    AddCondition("Phoenix", {ConditionCode::Resuscitation});
    AddReaction("LastWords", SkillActionCode::Death, "Mark");
    AddSkill("Devour",
             {Strike(1, TargetCode::Enemy), Element(SkillCode::Swallow, TargetCode::Enemy, 0, 100)});
    UnitRecord& hero = CreateHero();
    UnitRecord& blob = *CreateMonsters({"Blob"})[0];
    // The strength of this condition is the life the hero comes back with, 5 in the check below.
    hero.ConditionRecord().SetCondition("Phoenix", 5);
    hero.ConditionRecord().SetCondition("LastWords", 1);
    // The request is built directly because its outcome isn't needed: it has no chosen target and
    // no callback.
    director->SetSkill(SkillStatus(Card("Devour"), BootCode::Use, &blob, nullptr, nullptr));
    world.Step(10);
    EXPECT_EQ(hero.GetLP(), 5);
    EXPECT_FALSE(heroLost);
    ASSERT_FALSE(director->Queue().empty());
    EXPECT_EQ(director->Queue().back().UserRecord, &hero) << "the Death event fires after resuscitation too";
    RunUntilIdle();

    // Removes "Phoenix", which belongs to the good conditions, so the second fall is final and
    // reaches the HeroLost hook.
    hero.ConditionRecord().RemoveConditionCategory(ConditionCategory::Good);
    director->SetSkill(SkillStatus(Card("Devour"), BootCode::Use, &blob, nullptr, nullptr));
    RunUntilIdle();
    EXPECT_EQ(hero.GetLP(), 0);
    EXPECT_TRUE(heroLost);
}

TEST_F(SkillEffectTest, PoisonIsRaisedByDropperAndTheTargetsWeakness) {
    // The condition has no code of its own; its Poison attribute is what the dropper and the
    // weakness respond to.
    ConditionParams& poison = AddCondition("Poison", {ConditionCode::None}, ConditionCategory::Bad);
    poison.Attribute = AttributeCode::Poison;
    AddCondition("Frail", {ConditionCode::PoisonDamageUp}, ConditionCategory::Bad);
    // The value is a percentage: 30 turns a dose of 10 into 13.
    AddEquipment(EquipmentCode::Dropper, 30);
    SkillElement venom = Element(SkillCode::Condition, TargetCode::EnemyAll, 10);
    venom.Key = "Poison";
    AddSkill("Venom", {venom});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    monsters[1]->ConditionRecord().SetCondition("Frail", 2);
    // Gives the strength of "Poison" on a unit, or 0 if it has none.
    auto poisonOf = [](UnitRecord& u) {
        for (const auto& s : u.ConditionRecord().ConditionStatuses)
            if (s->ID == "Poison") return s->Power;
        return 0;
    };
    Use(Card("Venom"), hero);
    RunUntilIdle();
    EXPECT_EQ(poisonOf(*monsters[0]), 10);
    // "Frail" adds its 2 to the dose of 10.
    EXPECT_EQ(poisonOf(*monsters[1]), 12);

    hero.EquipmentRecord().AddEquipment(std::make_shared<EquipmentStatus>("Dropper", 1));
    Use(Card("Venom"), hero);
    RunUntilIdle();
    // New doses add to the poison already there. The first blob gets 13 on top of 10; the second
    // gets 13 + 2 = 15 on top of 12.
    EXPECT_EQ(poisonOf(*monsters[0]), 10 + 13);
    EXPECT_EQ(poisonOf(*monsters[1]), 12 + 15);
}

TEST_F(SkillEffectTest, DeckElementAddsOneCardSeveralTimes) {
    AddSkill("Curse", {}, CategoryCode::Bad);
    // The base value is how many times the card is put into the deck, and the key names the skill
    // row.
    SkillElement hex = Element(SkillCode::Deck, TargetCode::Self, 2);
    hex.Key = "Curse";
    AddSkill("Hex", {hex});
    for (JobCode job : {JobCode::Savant, JobCode::Blacksmith}) {
        SCOPED_TRACE(ToString(job));
        // A new hero for each job begins with an empty deck, so the pile holds exactly what this
        // card added.
        UnitRecord& hero = CreateHero(job);
        hero.DeckRecord().InitBattle();
        Use(Card("Hex"), hero);
        RunUntilIdle();
        auto& pile = hero.DeckRecord().DeckCards;
        // Both entries point to the same record, so a later change to one of them shows in the
        // other.
        ASSERT_EQ(pile.size(), 2u);
        EXPECT_EQ(pile[0], pile[1]) << "one card, twice";
        // A blacksmith's added card arrives at level 2, a savant's at level 1; its power is the
        // hero's level.
        EXPECT_EQ(pile[0]->GetLevel(false), job == JobCode::Blacksmith ? 2 : 1);
        EXPECT_EQ(pile[0]->Power(), hero.GetLevel());
    }
}

TEST_F(SkillEffectTest, DeckElementWithoutKeyWarns) {
    AddSkill("Blank", {Element(SkillCode::Deck, TargetCode::Self, 2)});
    UnitRecord& hero = CreateHero();
    hero.DeckRecord().InitBattle();
    std::vector<std::string> warnings;
    // Warnings reach listeners even though SetUp switched the console off. The lambda refers to a
    // local vector, so it has to be removed by its token before the test ends.
    int token =
        engine::Debug::AddListener([&](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(m);
        });
    Use(Card("Blank"), hero);
    RunUntilIdle();
    engine::Debug::RemoveListener(token);
    EXPECT_EQ(warnings, std::vector<std::string>{"Deck Key is empty."});
    EXPECT_TRUE(hero.DeckRecord().DeckCards.empty());
}

TEST_F(SkillEffectTest, CostChangesOnTheHand) {
    AddSkill("Cost3", {}).SkillPoint = 3;
    AddSkill("Discount", {Element(SkillCode::AllConstMinus, TargetCode::Self, 2)});
    AddSkill("Coupon", {Element(SkillCode::RandomCostMinus, TargetCode::Self, 1)});
    UnitRecord& hero = CreateHero();
    Use(Card("Coupon"), hero);
    RunUntilIdle();
    EXPECT_TRUE(view.Of("RandomCostMinusEffect").empty()) << "an empty hand shows nothing";

    // This is a reference to the hero's hand, so the checks below see what the skills change.
    auto& hand = hero.DeckRecord().DealCards;
    hand = {Card("Cost3"), Card("Cost3")};
    Use(Card("Coupon"), hero);
    RunUntilIdle();
    // One of the two cards drops from 3 to 2. The sum is checked because the card is picked at
    // random.
    EXPECT_EQ(hand[0]->GetSkillPoint() + hand[1]->GetSkillPoint(), 5);
    Use(Card("Discount"), hero);
    RunUntilIdle();
    // The card already lowered to 2 does not fall to 0; both end at 1.
    EXPECT_EQ(hand[0]->GetSkillPoint(), 1);
    EXPECT_EQ(hand[1]->GetSkillPoint(), 1);
}

TEST_F(SkillEffectTest, GuardRecoveryAndChargeShowTheirNumbersInTheirColours) {
    AddReaction("Bulwark", SkillActionCode::SkillGuard, "Mark");
    SkillElement guard = Element(SkillCode::Guard, TargetCode::Self, 4);
    // The element runs twice, so one card gives 4 + 4 = 8 guard and shows two effects.
    guard.boot = 2;
    AddSkill("Shield", {guard}, CategoryCode::Guard);
    AddSkill("Mirror", {Element(SkillCode::DoubleGuard, TargetCode::Self, 3)});
    AddSkill("Salve", {Element(SkillCode::Recovery, TargetCode::Self, 9)});
    AddSkill("Gather", {Element(SkillCode::Charge, TargetCode::Self, 2)});
    UnitRecord& hero = CreateHero();
    hero.ConditionRecord().SetCondition("Bulwark", 1);
    // Any colour not used elsewhere will do; it shows that guard numbers take theirs from the
    // director.
    director->EffectGuard = Color{0.2f, 0.4f, 0.8f, 1};
    // Just 5 life is missing, so a recovery of 9 has to stop at the maximum.
    hero.SetLP(hero.GetMaxLP() - 5);

    Use(Card("Shield"), hero);
    // After one frame only the first of the two repetitions has run, hence a single "Mark".
    world.Step(1);
    EXPECT_EQ(QueuedIds(), std::vector<std::string>{"Mark"}) << "each guard repetition raises SkillGuard";
    RunUntilIdle();
    Use(Card("Mirror"), hero);
    Use(Card("Salve"), hero);
    Use(Card("Gather"), hero);
    RunUntilIdle();
    // The base value of DoubleGuard is a factor: 8 * 3 = 24. Its effect shows the new total, not
    // the gain.
    EXPECT_EQ(hero.GetStance(StanceCode::Guard), 24);
    EXPECT_EQ(hero.GetLP(), hero.GetMaxLP());

    // Pairs each number with its colour, so one comparison checks both along with the order.
    auto numbers = [&](const std::string& prefab) {
        std::vector<std::pair<int, Color>> out;
        for (const auto& e : view.Of(prefab)) out.emplace_back(e.Number, e.Tint);
        return out;
    };
    const Color guardColour{0.2f, 0.4f, 0.8f, 1};
    EXPECT_EQ(numbers("GuardEffect"),
              (std::vector<std::pair<int, Color>>{{4, guardColour}, {4, guardColour}}));
    EXPECT_EQ(numbers("DoubleGuardEffect"), (std::vector<std::pair<int, Color>>{{24, guardColour}}));
    EXPECT_EQ(numbers("RecoveryEffect"), (std::vector<std::pair<int, Color>>{{5, Color{0, 1, 0, 1}}}))
        << "the amount actually healed";
    EXPECT_EQ(numbers("ChargeEffect"),
              (std::vector<std::pair<int, Color>>{{2, Color{1, 235.0f / 255, 4.0f / 255, 1}}}));
}

TEST_F(SkillEffectTest, ConditionAndDeckUpkeepEffects) {
    ConditionParams& venom = AddCondition("Venom", {ConditionCode::None}, ConditionCategory::Bad);
    venom.Attribute = AttributeCode::Poison;
    AddCondition("Chill", {ConditionCode::None}, ConditionCategory::Bad);
    AddCondition("Might", {ConditionCode::AttackUp});
    AddSkill("Curse", {}, CategoryCode::Bad);
    AddSkill("Cut", {}, CategoryCode::AttackPhysical);
    SkillElement worsen = Element(SkillCode::BadConditionUp, TargetCode::Self, 3);
    // Limits the element to bad conditions with this attribute, so "Venom" grows and "Chill" does
    // not.
    worsen.Key = "Poison";
    AddSkill("Worsen", {worsen});
    AddSkill("Rally", {Element(SkillCode::GoodConditionUp, TargetCode::Self, 2)});
    AddSkill("Purge", {Element(SkillCode::Cure, TargetCode::Self, 0)});
    AddSkill("Dispel", {Element(SkillCode::Cancel, TargetCode::Self, 0)});
    AddSkill("Cleanse", {Element(SkillCode::CureSkill, TargetCode::Self, 0)});
    AddSkill("Insight", {Element(SkillCode::Draw, TargetCode::Self, 2)});
    SkillElement recycle = Element(SkillCode::Rycycling, TargetCode::Self, 5);
    // For this element the key names a skill category.
    recycle.Key = "AttackPhysical";
    AddSkill("Recycle", {recycle});
    // No target is needed, because the element changes the card being played.
    SkillElement grow = Element(SkillCode::LevelUp, TargetCode::None, 2);
    AddSkill("Grow", {grow});
    UnitRecord& hero = CreateHero();
    auto& conditions = hero.ConditionRecord();
    conditions.SetCondition("Venom", 1);
    conditions.SetCondition("Chill", 1);
    conditions.SetCondition("Might", 1);
    auto powers = [&] {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& st : conditions.ConditionStatuses) out.emplace_back(st->ID, st->Power);
        return out;
    };
    // Plays a new card to the end and returns it, so the last check can look at the played record.
    // Inside this test the name hides the fixture's `run`.
    auto run = [&](const std::string& id) {
        auto card = Card(id);
        Use(card, hero);
        RunUntilIdle();
        return card;
    };

    run("Worsen");
    run("Rally");
    // "Venom" rises from 1 to 4 and "Might" from 1 to 3, while "Chill" keeps its 1.
    EXPECT_EQ(powers(), (std::vector<std::pair<std::string, int>>{{"Venom", 4}, {"Chill", 1}, {"Might", 3}}));
    // Cure removes the bad conditions and leaves the good one; Cancel then removes that.
    run("Purge");
    EXPECT_EQ(powers(), (std::vector<std::pair<std::string, int>>{{"Might", 3}}));
    run("Dispel");
    EXPECT_TRUE(conditions.ConditionStatuses.empty());

    auto& deck = hero.DeckRecord();
    // Prepares the deck for battle before its piles are filled by hand.
    deck.InitBattle();
    deck.DungeonDeckCards = {Card("Curse"), Card("Cut"), Card("Curse")};
    // The cards of category Bad leave the dungeon deck, wherever they stand in it.
    run("Cleanse");
    ASSERT_EQ(deck.DungeonDeckCards.size(), 1u);
    EXPECT_EQ(deck.DungeonDeckCards[0]->GetID(), "Cut");

    deck.DealNum = 1;
    run("Insight");
    // Draw adds 2 to the cards still to be dealt, 1 + 2 = 3; dealing them is a separate step.
    EXPECT_EQ(deck.DealNum, 3);

    // The pointer is kept so that the test can tell that this very record moved, not a copy.
    auto cut = Card("Cut");
    deck.ConCards = {Card("Curse"), cut};
    run("Recycle");
    // The element allows up to 5 cards, but just one matches the category. It goes to the deck and
    // "Curse" stays behind.
    EXPECT_EQ(deck.ConCards.size(), 1u);
    EXPECT_EQ(deck.DeckCards, std::vector<SkillRecordPtr>{cut});

    // A new card has level 1, and the element adds 2.
    EXPECT_EQ(run("Grow")->GetLevel(false), 3) << "the played card itself grows for the battle";
}

TEST_F(SkillEffectTest, SideAndRandomTargets) {
    SkillElement heal = Element(SkillCode::Recovery, TargetCode::Friend, 1);
    AddSkill("Aid", {heal});
    // "Aid" already holds its own copy of the element, so changing the target here affects "Rally"
    // alone.
    heal.Target = TargetCode::Team;
    AddSkill("Rally", {heal});
    AddSkill("Pick", {Strike(1, TargetCode::EnemyRandom)});
    AddSkill("Chaos", {Strike(1, TargetCode::AllRandom)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob", "Blob"});
    monsters[1]->SetLP(0);
    // Well below the full 200, so each point healed shows and nothing is cut off at the maximum.
    for (UnitRecord* m : {monsters[0], monsters[2]}) m->SetLP(100);
    hero.SetLP(20);

    Use(Card("Aid"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.GetLP(), 20) << "the hero has no friends";
    Use(Card("Rally"), hero);
    RunUntilIdle();
    EXPECT_EQ(hero.GetLP(), 21);
    // The healer doesn't count as its own friend and stays at 100; only a Team target includes the
    // user.
    Use(Card("Aid"), *monsters[0]);
    RunUntilIdle();
    EXPECT_EQ(monsters[0]->GetLP(), 100);
    EXPECT_EQ(monsters[2]->GetLP(), 101) << "a monster's friends are the other living monsters";
    EXPECT_EQ(monsters[1]->GetLP(), 0);
    Use(Card("Rally"), *monsters[0]);
    RunUntilIdle();
    EXPECT_EQ(monsters[0]->GetLP(), 101);
    EXPECT_EQ(monsters[2]->GetLP(), 102);

    // Each of the 40 cards deals 1 damage. At most 20 can hit the hero, who has 21 life, so no
    // unit can fall and change the choice halfway.
    for (int i = 0; i < 20; ++i) {
        Use(Card("Pick"), hero);
        Use(Card("Chaos"), hero);
    }
    RunUntilIdle();
    EXPECT_EQ(monsters[1]->GetLP(), 0) << "random picks take only living units";
    // Adds up the losses from the lives left by the healing above; the total is fixed although the
    // spread is random.
    const int lost = (101 - monsters[0]->GetLP()) + (102 - monsters[2]->GetLP()) + (21 - hero.GetLP());
    EXPECT_EQ(lost, 40) << "every random pick hits exactly one unit";
}

TEST_F(SkillEffectTest, EffectsShowAtTheUnitsPictureFlattened) {
    AddSkill("Wall", {Element(SkillCode::Guard, TargetCode::Self, 2)});
    UnitRecord& hero = CreateHero();
    auto* picture = engine::GameObject::Create("HeroPicture");
    // The depth of 3 is there to be dropped: the effect keeps x and y and gets z = 0.
    picture->transform().localPosition = engine::Vector3(1, 2, 3);
    hero.SpriteObject = picture;
    Use(Card("Wall"), hero);
    RunUntilIdle();
    ASSERT_EQ(view.Of("GuardEffect").size(), 1u);
    EXPECT_EQ(view.Of("GuardEffect")[0].Position, engine::Vector3(1, 2, 0));
}

// A condition that acts shows the template its catalogue entry names, never the entry's own ID; an
// entry whose template nothing registers shows nothing.
TEST_F(SkillEffectTest, AConditionEffectReachesTheViewAsTheCataloguesTemplate) {
    PrefabData::RegisterTemplate("fx_might_test", [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    struct Case {
        const char* name;
        const char* prefab;  // what the catalogue's AttackUp entry names
        std::vector<std::string> shown;
    } cases[] = {{"registered", "fx_might_test", {"fx_might_test"}}, {"unregistered", "fx_nothing_test", {}}};
    AddCondition("Might", {ConditionCode::AttackUp});
    AddSkill("Cut", {Strike(3, TargetCode::Enemy)});
    UnitRecord& hero = CreateHero();
    auto* picture = engine::GameObject::Create("HeroPicture");
    picture->transform().localPosition = engine::Vector3(1, 2, 3);
    hero.SpriteObject = picture;
    CreateMonsters({"Blob"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Redirects the fixture's own AttackUp entry to this case's template; the tables are
        // rebuilt for the next test.
        for (auto& entry : database->PrefabData.EffectPrefabList)
            if (entry._id == "AttackUp") entry._prefab = c.prefab;
        hero.ConditionRecord().SetCondition("Might", 1);
        // The view keeps all it was ever shown, so the previous case has to be cleared first.
        view.Shown.clear();
        Use(Card("Cut"), hero);
        RunUntilIdle();
        std::vector<std::string> shown;
        // "Might" plays at the hero's picture, so the position separates its effect from the one
        // of the hit on the monster.
        for (const auto& effect : view.Shown)
            if (effect.Position == engine::Vector3(1, 2, 0)) shown.push_back(effect.Prefab);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(view.Of("AttackUp").empty()) << "the catalogue ID is no template";
    }
}

TEST_F(SkillEffectTest, OnlyHitsThatTakeLifeShake) {
    AddSkill("Sweep", {Strike(5)});
    int shakes = 0;
    // The hook refers to a local counter; TearDown resets the hooks.
    RecordHooks::Get().DamageShake = [&](UnitRecord&) { ++shakes; };
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob"});
    // A guard of 5 takes the whole strike, so this blob loses no life and only the other one
    // shakes.
    monsters[0]->SetStance(StanceCode::Guard, 5);
    Use(Card("Sweep"), hero);
    RunUntilIdle();
    EXPECT_EQ(shakes, 1);
}

TEST_F(SkillEffectTest, SidesWithoutABattle) {
    AddSkill("Bless", {Element(SkillCode::Recovery, TargetCode::All, 4)});
    AddSkill("Blast", {Element(SkillCode::Recovery, TargetCode::Self, 1), Strike(4, TargetCode::EnemyAll)});
    // No field is laid out, so the monsters' side does not exist at all, which differs from a side
    // with nobody left.
    UnitRecord& hero = CreateHero();
    // The category names the side that is looking: for an Enemy, the enemies are the hero. The
    // monsters' side comes back without a value instead of as an empty list.
    EXPECT_EQ(SkillDirector::GetTeamRecords(UnitCategory::Hero), SkillDirector::UnitList{&hero});
    EXPECT_EQ(SkillDirector::GetEnemyRecords(UnitCategory::Enemy), SkillDirector::UnitList{&hero});
    EXPECT_FALSE(SkillDirector::GetEnemyRecords(UnitCategory::Hero).has_value());
    EXPECT_FALSE(SkillDirector::GetTeamRecords(UnitCategory::Enemy).has_value());

    hero.SetLP(10);
    Use(Card("Bless"), hero);
    Use(Card("Blast"), hero);
    RunUntilIdle();
    // "Blast" heals 1 before its second element finds no enemy side and ends the request. What was
    // already done stays: 10 + 4 + 1 = 15.
    EXPECT_EQ(results, (std::vector<SkillResultCode>{SkillResultCode::Finish, SkillResultCode::OutOfPlace}));
    EXPECT_EQ(hero.GetLP(), 15) << "everyone living on the hero's side, then the first element of the second";
}

TEST_F(SkillEffectTest, TargetTable) {
    AddSkill("Jab", {Strike(1, TargetCode::Enemy)});
    AddSkill("Sweep", {Strike(1, TargetCode::EnemyAll)});
    AddSkill("Quake", {Strike(1, TargetCode::All)});
    UnitRecord& hero = CreateHero();
    auto monsters = CreateMonsters({"Blob", "Blob", "Blob"});
    monsters[1]->SetLP(0);
    // The aim counts places on the field, fallen units included, so 2 means the third blob.
    hero.TargetNo = 2;
    // Plays a card and returns the lives of the hero and the two standing blobs. Damage carries
    // over from call to call, so the order of the calls matters.
    auto hit = [&](const std::string& id, UnitRecord& user) {
        std::vector<int> lives;
        Use(Card(id), user);
        RunUntilIdle();
        for (UnitRecord* u : {&hero, monsters[0], monsters[2]}) lives.push_back(u->GetLP());
        return lives;
    };
    const int h = hero.GetLP();
    EXPECT_EQ(hit("Jab", hero), (std::vector<int>{h, 200, 199}));
    EXPECT_EQ(hit("Sweep", hero), (std::vector<int>{h, 199, 198}));
    // All includes the user, so the hero loses 1 as well.
    EXPECT_EQ(hit("Quake", hero), (std::vector<int>{h - 1, 198, 197}));
    EXPECT_EQ(hit("Jab", *monsters[0]), (std::vector<int>{h - 2, 198, 197}))
        << "a monster's enemy is the hero";

    // This replaces the field and releases the old blobs. The pointers in `monsters`, also used
    // inside `hit`, must not be touched from here on.
    CreateMonsters({"Blob"});
    hero.TargetNo = 2;
    UnitRecord* lone = RunContext::DungeonRecord()->Monsters[0].get();
    Use(Card("Jab"), hero);
    RunUntilIdle();
    EXPECT_EQ(lone->GetLP(), 199) << "a lone monster is hit whatever the aim";
}

// The target's own weaknesses and resistances of the element's attribute adjust its hit; every pair is
// held at once with distinct strengths, so a mixed-up code shows in the number.
TEST_F(SkillEffectTest, EachAttributeMeetsItsOwnResistanceAndWeakness) {
    // Weaknesses use the ones digit and resistances the tens, so the hit reveals which pair was
    // applied: Fire gives 100 + 1 - 20 = 81.
    const std::pair<ConditionCode, int> held[] = {
        {ConditionCode::FireDamageUp, 1},     {ConditionCode::FireResist, 20},
        {ConditionCode::IceDamageUp, 2},      {ConditionCode::IceResist, 30},
        {ConditionCode::EnergyDamageUp, 3},   {ConditionCode::EnergyResist, 40},
        {ConditionCode::WindDamageUp, 4},     {ConditionCode::WindResist, 50},
        {ConditionCode::ExprosionDamgeUp, 5},
    };
    for (const auto& [code, power] : held) AddCondition(std::string("Has") + ToString(code), {code});
    using C = ConditionCode;
    struct Case {
        AttributeCode attribute;
        int hit;
        std::vector<ConditionCode> asked;  // in this order, each playing its effect
    };
    const Case cases[] = {
        {AttributeCode::Fire, 100 + 1 - 20, {C::FireDamageUp, C::FireResist}},
        {AttributeCode::Ice, 100 + 2 - 30, {C::IceDamageUp, C::IceResist}},
        {AttributeCode::Energy, 100 + 3 - 40, {C::EnergyDamageUp, C::EnergyResist}},
        {AttributeCode::Wind, 100 + 4 - 50, {C::WindDamageUp, C::WindResist}},
        {AttributeCode::Exprosion, 100 + 5, {C::ExprosionDamgeUp}},
        {AttributeCode::Poison, 100, {}},
        {AttributeCode::None, 100, {}},
    };
    // The rows are added before the units are created, as the fixture asks.
    for (const Case& c : cases) {
        SkillElement e = Strike(100, TargetCode::Enemy);
        e.Attribute = c.attribute;
        AddSkill("Hit" + ToString(c.attribute), {e});
    }
    UnitRecord& hero = CreateHero();
    // All seven hits land on one blob and sum to 575. The 200 life of level 5 would be gone by the
    // third; level 99 gives (2 * 99 + 10) * 10 = 2080.
    UnitRecord& blob = *CreateMonsters({"Blob"}, 99)[0];
    for (const auto& [code, power] : held)
        blob.ConditionRecord().SetCondition(std::string("Has") + ToString(code), power);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.attribute));
        EXPECT_EQ(HitNumbers("Hit" + ToString(c.attribute), hero), std::vector<int>{c.hit});
        std::vector<std::string> shown, expected;
        // Leaves out the effect of the hit itself. What remains are the condition effects,
        // weakness before resistance, and none for attributes without a pair.
        for (const auto& effect : view.Shown)
            if (effect.Prefab != "DamageEffect") shown.push_back(effect.Prefab);
        for (ConditionCode code : c.asked) expected.push_back(ConditionEffect(code));
        EXPECT_EQ(shown, expected);
        // HitNumbers runs a single frame, so the request and its spacing must finish here or the
        // next case's card would not start in time.
        RunUntilIdle();
    }
}

}  // namespace
}  // namespace game::test
