/*
 * Plays battles through taps, direct record changes and timed waits, then checks piles, views,
 * monsters and the scenes or results handed to the manager. Most tests lay out a field, enter the
 * scene and wait for the hand before acting, and call UpdataStatus themselves when they change
 * life directly, so the director notices the fall. The test framework runs SetUp once per test, so
 * tests that loop over cases clear the world and call SetUp again to get fresh records. Many time
 * checks come in pairs, one just before and one just after the expected moment.
 */
#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "BattleScenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPass.h"
#include "game/battle/BattleBot.h"
#include "game/battle/BattleEffects.h"
#include "game/ui/ButtonCardController.h"
#include "game/ui/UiFactory.h"
#include "game/battle/MonsterSpriteController.h"
#include "game/battle/SkillPointController.h"
#include "game/data/MonsterParams.h"
#include "game/data/PrefabData.h"
#include "game/dungeon/CreateDirector.h"
#include "game/dungeon/WallController.h"
#include "game/records/DungeonRecord.h"
#include "game/records/TeamRecord.h"

namespace game::scenario {
namespace {

using engine::GameObject;

// Compares pointers, so another card with the same id does not count as a match.
bool Contains(const std::vector<SkillRecordPtr>& pile, const SkillRecordPtr& card) {
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// Every effect the shipped catalogue names is registered and plays frames drawn for it alone.
TEST_F(BattleScenario, EveryCatalogueEffectPlaysFramesOfItsOwn) {
    const PrefabData& prefabs = database->PrefabData;
    std::vector<std::string> names = {prefabs.DefeatPrefab, prefabs.DefeatBossPrefab};
    for (const PrefabParams& entry : prefabs.EffectPrefabList) {
        // The list also finds the NPC and food panels by their codes; those are windows, not effects.
        if (entry._id == NameOf(PrefabCode::CanvasNPC) || entry._id == NameOf(PrefabCode::CanvasFood)) continue;
        names.push_back(entry._prefab);
    }
    // Maps a frame, identified by its texture and the corner of its rectangle, to the first effect
    // that used it.
    std::map<std::tuple<const void*, int, int>, std::string> owner;
    GameObject* parent = world.CreateObject("EffectParent");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        PrefabFactory factory = PrefabData::GetTemplate(name);
        ASSERT_TRUE(factory);
        GameObject* effect = factory(&parent->transform());
        ASSERT_NE(effect, nullptr);
        auto* book = effect->GetComponent<FlipBook>();
        ASSERT_NE(book, nullptr);
        EXPECT_GE(book->Frames.size(), 4u);
        for (const auto& frame : book->Frames) {
            ASSERT_NE(frame, nullptr);
            const auto key = std::make_tuple(static_cast<const void*>(frame->sharedTexture().get()),
                                             frame->rect().x, frame->rect().y);
            // When the key is already there, emplace keeps the old entry and returns it. An effect
            // may therefore repeat its own frames, while a frame first claimed by another effect
            // fails and names that effect.
            auto [it, added] = owner.emplace(key, name);
            EXPECT_TRUE(added || it->second == name) << "a frame of " << it->second;
        }
    }
}

TEST_F(BattleScenario, DealsFiveCardsATenthOfASecondApart) {
    SetField({"FieldSlime"});
    Enter();
    std::vector<double> dealtAt;
    size_t seen = 0;
    driver.StepUntil(
        [&] {
            // A loop rather than a single check, so that several cards appearing in one step would
            // each get a time, and show up below as a gap of zero.
            while (seen < Director().ButtonCards.size()) {
                dealtAt.push_back(engine::Time::timeAsDouble());
                ++seen;
            }
            return Hero().DeckRecord().DealNum == 0;
        },
        3);
    ASSERT_EQ(Director().ButtonCards.size(), 5u);
    EXPECT_EQ(Hero().DeckRecord().DealCards.size(), 5u);
    // The tolerance is 0.025 s, so a gap between 0.075 and 0.125 s passes.
    for (size_t i = 1; i < dealtAt.size(); ++i) EXPECT_NEAR(dealtAt[i] - dealtAt[i - 1], 0.1, 1.5 / 60) << i;
    EXPECT_EQ(GameManager::TeamRecord()->SumBattleTurn, 1);
    EXPECT_EQ(GameManager::TeamRecord()->TeamStatus, TeamStatusCode::Battle);
    EXPECT_NE(driver.Find("BattleCanvas/Safe/Hand/SkillLayout/Card4"), nullptr);
}

TEST_F(BattleScenario, CardRefusedForLackOfSkillPointsFlashesItsWindowAndStaysPlayable) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    SkillRecordPtr card = GiveCard("HeavySmash");
    ASSERT_GT(card->GetSkillPoint(), 0);
    // Takes away exactly what the hero has, leaving zero. Together with the positive cost checked
    // above, this makes the points the reason for the refusal.
    Hero().DecresePoint(PointCode::SkillPoint, Hero().GetPoint(PointCode::SkillPoint));
    ASSERT_TRUE(driver.Tap(PathOf(ViewOf(card)))) << driver.lastError();
    ASSERT_TRUE(driver.StepUntil([&] { return Director().SkillPointController->FlashAlpha() > 0.8f; }, 2));
    // Only the window of the missing points may flash.
    EXPECT_EQ(Director().ArrowPointController->FlashAlpha(), 0);
    EXPECT_TRUE(Contains(Hero().DeckRecord().DealCards, card));
    ASSERT_NE(ViewOf(card), nullptr);
    // A refused card must not stay marked as booting, or the second tap below could not play it.
    EXPECT_FALSE(ViewOf(card)->IsBootSkill);
    EXPECT_TRUE(Director().IsSkillable());
    // The wait starts once the flash has passed 0.8, and by its end the flash must be exactly
    // zero, not merely faint.
    driver.RunFor(0.55);
    EXPECT_EQ(Director().SkillPointController->FlashAlpha(), 0);

    // The same card and view are tapped again with points to spare, which proves that the refusal
    // left nothing locked.
    Hero().AddPoint(PointCode::SkillPoint, 5);
    ASSERT_TRUE(driver.Tap(PathOf(ViewOf(card))));
    WaitIdle();
    EXPECT_FALSE(Contains(Hero().DeckRecord().DealCards, card));
    EXPECT_TRUE(Contains(Hero().DeckRecord().DisCards, card));
}

TEST_F(BattleScenario, PlayedCardsGoToThePileOfTheirUseCode) {
    // Expected piles for one card. With both flags false the card must leave the hand without
    // entering either pile.
    struct Case {
        const char* id;
        bool consumed, discarded;
    };
    // Bandage ends in the consumed pile, HammerBlow in the discard pile and Slag in neither.
    for (const Case& c :
         {Case{"Bandage", true, false}, Case{"Slag", false, false}, Case{"HammerBlow", false, true}}) {
        SCOPED_TRACE(c.id);
        SetField({"Boulderback"});
        Enter();
        WaitForHand();
        Hero().AddPoint(PointCode::SkillPoint, 5);
        SkillRecordPtr card = GiveCard(c.id);
        ButtonCardController* view = ViewOf(card);
        // The id is kept because the view is destroyed later; looking up an id does not touch the
        // dead object.
        const int id = view->gameObject().GetInstanceID();
        ASSERT_TRUE(driver.Tap(PathOf(view)));
        // The view leaves the director's list before its object is destroyed, so this wait ends
        // while the object can still be fading.
        ASSERT_TRUE(driver.StepUntil([&] { return !ViewOf(card); }, 3));
        EXPECT_FALSE(Contains(Hero().DeckRecord().DealCards, card));
        EXPECT_EQ(Contains(Hero().DeckRecord().ConCards, card), c.consumed);
        EXPECT_EQ(Contains(Hero().DeckRecord().DisCards, card), c.discarded);
        // The view fades out in a quarter of a second.
        driver.RunFor(0.3);
        EXPECT_EQ(world.FindByInstanceId(id), nullptr);
        // Each case needs an untouched deck and dungeon, so the world is emptied before SetUp
        // replaces the database and the records.
        world.Clear();
        SetUp();
    }
}

// A played card fades where it lay in the hand, in either row, while the cards still held close up.
TEST_F(BattleScenario, APlayedCardFadesWhereItLay) {
    for (const bool secondRow : {false, true}) {
        SCOPED_TRACE(secondRow ? "second row" : "first row");
        SetField({"Boulderback"});
        Enter();
        WaitForHand();
        Hero().AddPoint(PointCode::SkillPoint, 5);
        while (Director().ButtonCards.size() < 7) GiveCard("Slag");
        // The hand is filled to seven cards and HammerBlow becomes the eighth. The second-row case
        // plays that last card and the first-row case plays the front one.
        SkillRecordPtr card = secondRow ? GiveCard("HammerBlow") : Director().ButtonCards.front()->SkillRecord;
        // Added here too, so both cases start from the same hand size.
        if (!secondRow) ASSERT_TRUE(GiveCard("HammerBlow"));
        ButtonCardController* view = ViewOf(card);
        ASSERT_NE(view, nullptr);
        const int id = view->gameObject().GetInstanceID();
        // Runs the layout by hand so the measured centre takes in the cards just added.
        engine::UiPass().Layout(world);
        auto* rect = view->gameObject().GetComponent<engine::RectTransform>();
        const engine::Vector2 before = rect->worldCenter();
        ASSERT_TRUE(driver.Tap(PathOf(view)));
        // Measuring starts when removal begins, the moment the remaining cards may close up.
        ASSERT_TRUE(driver.StepUntil([&] { return view->IsRemoving(); }, 3));
        int frames = 0;
        // The lookup by id also guards the raw pointers: rect is read only while its object still
        // exists.
        while (world.FindByInstanceId(id)) {
            engine::UiPass().Layout(world);
            EXPECT_NEAR(rect->worldCenter().x, before.x, 0.5f) << "frame " << frames;
            EXPECT_NEAR(rect->worldCenter().y, before.y, 0.5f) << "frame " << frames;
            driver.Step(1);
            // Stops the test if the view is never destroyed, instead of looping for ever.
            ASSERT_LT(++frames, 60);
        }
        // A view that vanished at once would pass the position checks without being measured, so a
        // minimum number of frames is required.
        EXPECT_GT(frames, 5) << "the fade was seen";
        world.Clear();
        SetUp();
    }
}

TEST_F(BattleScenario, ConsumedCardLeavesItsEffectWhereItWas) {
    SetField({"Boulderback"});
    Enter();
    WaitForHand();
    SkillRecordPtr card = GiveCard("Bandage");
    ASSERT_TRUE(driver.Tap(PathOf(ViewOf(card))));
    // The effect is looked for as soon as the view has left the list, before any further step
    // could let it run out.
    ASSERT_TRUE(driver.StepUntil([&] { return !ViewOf(card); }, 3));
    EXPECT_NE(driver.Find("fx_consume"), nullptr);
}

TEST_F(BattleScenario, EndOfTurnRunsReserveEffectsAndSortsTheHand) {
    SetField({"Boulderback"});
    Enter();
    WaitForHand();
    SkillRecordPtr coal = GiveCard("GlowingCoal");
    // Five dealt cards and the coal make six, so the two waits below end at 0.55 s and 0.70 s,
    // either side of the 0.6 s the hand takes.
    const int handSize = static_cast<int>(Director().ButtonCards.size());
    // A copy, because the hand itself is empty by the time its size is compared.
    const std::vector<SkillRecordPtr> hand = Hero().DeckRecord().DealCards;
    const size_t discardsBefore = Hero().DeckRecord().DisCards.size();
    const int lifeBefore = Monster(0).GetLP();
    const int chargeBefore = Hero().GetStance(StanceCode::Charge);
    ASSERT_TRUE(driver.Tap("EndTurnButton")) << driver.lastError();
    EXPECT_FALSE(Director().IsHeroCommand());
    EXPECT_EQ(Hero().DestSkillNum, handSize);
    EXPECT_FALSE(Hero().DeckRecord().IsDeal);
    // One tenth of a second per card before the monsters start.
    driver.RunFor(0.1 * handSize - 0.05);
    EXPECT_NE(Director().Sprite(1)->InfoText->text(), UiFactory::UiText("ActionMark"));
    driver.RunFor(0.15);
    EXPECT_TRUE(Hero().DeckRecord().DealCards.empty());
    EXPECT_TRUE(Director().ButtonCards.empty());
    EXPECT_FALSE(Contains(Hero().DeckRecord().DisCards, coal));  // decay: gone
    EXPECT_FALSE(Contains(Hero().DeckRecord().ConCards, coal));
    // All cards but the coal are discarded: from a hand of six the pile grows by five.
    EXPECT_EQ(Hero().DeckRecord().DisCards.size(), discardsBefore + hand.size() - 1);
    // The reserve effect passes through the skill engine, so its outcome is read only once the
    // engine is idle.
    WaitIdle();
    // The coal's reserve effect charged the hero; its use effect (a hit) did not happen.
    EXPECT_GT(Hero().GetStance(StanceCode::Charge), chargeBefore);
    EXPECT_EQ(Monster(0).GetLP(), lifeBefore);
}

// Counts where Contains would only say yes or no, so a card filed twice in one pile is noticed.
size_t CountOf(const std::vector<SkillRecordPtr>& pile, const SkillRecordPtr& card) {
    return static_cast<size_t>(std::count(pile.begin(), pile.end(), card));
}

// End turn tapped while the last card of the hand still resolves: the card is filed once, by its use
// code, and the turn still ends without a second tap.
TEST_F(BattleScenario, EndTurnTappedWhileTheLastCardResolvesFilesItOnce) {
    // Where the single card must be after the next deal, given as counts so that a duplicate shows
    // up as 2.
    struct Case {
        const char* id;
        size_t inPlay, consumed;  // draw pile, hand and discard pile together; consumed pile
    };
    // HammerBlow is discarded and dealt again, Bandage is consumed, and ThrowingHammer ends in
    // none of the counted piles.
    for (const Case& c : {Case{"HammerBlow", 1, 0}, Case{"Bandage", 0, 1}, Case{"ThrowingHammer", 0, 0}}) {
        SCOPED_TRACE(c.id);
        SetField({"Boulderback"});
        // The card is the whole deck, so it is the hand's only card and comes back whenever it is
        // discarded.
        const SkillRecordPtr card = std::make_shared<SkillRecord>(c.id, 1, 0, 0);
        DeckRecord& deck = Hero().DeckRecord();
        // Must follow SetField, which fills the deck with the job's skills, and come before Enter,
        // which starts the battle with it.
        deck.DeckCards = {card};
        Enter();
        WaitForHand();
        ASSERT_EQ(Director().ButtonCards.size(), 1u);
        Hero().AddPoint(PointCode::SkillPoint, 5);
        ASSERT_TRUE(driver.Tap(PathOf(ViewOf(card)))) << driver.lastError();
        // Confirms that the card is still resolving, so the next tap really arrives in the middle
        // of it.
        EXPECT_FALSE(Director().IsSkillable());
        ASSERT_TRUE(driver.Tap("EndTurnButton")) << driver.lastError();
        // No second tap is made; the turn can only come back if the first one was remembered.
        ASSERT_TRUE(WaitNextHeroTurn());
        WaitForHand();
        // The three piles are added up because a discarded card may be in any of them after the
        // new deal. Filing it twice would give 2 instead of 1.
        const size_t inPlay =
            CountOf(deck.DeckCards, card) + CountOf(deck.DealCards, card) + CountOf(deck.DisCards, card);
        EXPECT_EQ(inPlay, c.inPlay);
        EXPECT_EQ(CountOf(deck.ConCards, card), c.consumed);
        EXPECT_EQ(Director().ButtonCards.size(), c.inPlay);
        world.Clear();
        SetUp();
    }
}

// The waiting end turn is dropped when the card it waited for wins the battle: no monster turn follows.
TEST_F(BattleScenario, EndTurnWaitingOnTheWinningCardIsDropped) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    // One life left, so the hit from HammerBlow is enough to win.
    Monster(0).SetLP(1);
    Hero().AddPoint(PointCode::SkillPoint, 5);
    const SkillRecordPtr card = GiveCard("HammerBlow");
    ASSERT_TRUE(driver.Tap(PathOf(ViewOf(card)))) << driver.lastError();
    ASSERT_TRUE(driver.Tap("EndTurnButton")) << driver.lastError();
    // The tap was accepted, but the monsters must wait while the card resolves.
    EXPECT_FALSE(Director().IsMonsterTurn());
    ASSERT_TRUE(driver.StepUntil([&] { return manager->IsBattleFinish; }, 3));
    EXPECT_FALSE(Director().IsMonsterTurn());
    // Long enough for the whole win sequence, so a monster turn that was merely late would also be
    // caught.
    driver.RunFor(3.5);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], SceneName::Dungeon);
    EXPECT_FALSE(Director().IsMonsterTurn());
    // Still the first turn: the dropped request did not count as a new one.
    EXPECT_EQ(GameManager::TeamRecord()->SumBattleTurn, 1);
}

TEST_F(BattleScenario, SleepingMonsterShowsSleepForASecondAndDoesNotAct) {
    SetField({"FieldSlime", "FieldRat"});
    Enter();
    WaitForHand();
    // The sleep must really take hold, since a resisted condition would make the rest of the test
    // meaningless.
    ASSERT_GT(Monster(0).AddCondition("Asleep", 3), 0);
    // The skill number serves as the sign of having acted: it must stay the same for the sleeper
    // and change for the monster that is awake.
    const int skillNo = Monster(0).SkillNo;
    const int otherSkillNo = Monster(1).SkillNo;
    MonsterSpriteController* picture = Director().Sprite(0);
    ASSERT_TRUE(driver.Tap("EndTurnButton"));
    ASSERT_TRUE(driver.StepUntil([&] { return picture->InfoText->text() == UiFactory::UiText("SleepMark"); }, 3));
    EXPECT_EQ(picture->InfoText->color.b, 255);
    EXPECT_EQ(picture->InfoText->color.r, 0);
    // The mark must still be up 0.9 s after it was first seen.
    driver.RunFor(0.9);
    EXPECT_EQ(picture->InfoText->text(), UiFactory::UiText("SleepMark"));
    driver.RunFor(0.2);
    EXPECT_NE(picture->InfoText->text(), "SLEEP");
    ASSERT_TRUE(WaitNextHeroTurn());
    EXPECT_EQ(Monster(0).SkillNo, skillNo);
    EXPECT_NE(Monster(1).SkillNo, otherSkillNo);
}

TEST_F(BattleScenario, AimMovesToTheNextLivingMonsterWhenTheTargetFalls) {
    SetField({"FieldSlime", "FieldRat", "Crow"});
    Enter();
    WaitForHand();
    ASSERT_TRUE(driver.Tap("Monster0_1")) << driver.lastError();
    EXPECT_EQ(Hero().TargetNo, 1);
    EXPECT_EQ(Director().Sprite(1)->InfoText->text(), "TARGET");
    // The mark moves with the aim, so the monster not aimed at shows no text.
    EXPECT_EQ(Director().Sprite(0)->InfoText->text(), "");
    EXPECT_TRUE(driver.Find("TouchEffect"));
    Monster(1).SetDamage(999, true);
    // Damage set directly on the record does not pass through a card, so the director is told to
    // look at the field again.
    Director().UpdataStatus();
    // Monsters 0 and 2 both still live; the aim goes to the lower index, not to the one after the
    // fallen monster.
    EXPECT_EQ(Hero().TargetNo, 0);
    EXPECT_EQ(Director().Sprite(0)->InfoText->text(), "TARGET");
    // The fallen monster fades out in a second and cannot be aimed at any more.
    driver.RunFor(1.05);
    EXPECT_EQ(Director().Sprite(1)->Renderer->alpha, 0);
    // Calls the director directly, bypassing the tap. The fallen target is ignored: the aim stays
    // and no new touch effect appears.
    Director().TouchMonster(1);
    EXPECT_EQ(Hero().TargetNo, 0);
    EXPECT_FALSE(driver.Find("TouchEffect"));
}

TEST_F(BattleScenario, HeroDefeatedByTheMonstersLosesTheBattle) {
    SetField({"Boulderback"});
    Enter();
    WaitForHand();
    // With one life left, the first hit that lands decides the battle.
    Hero().SetLP(1);
    // The boulder paws the ground first and charges on its second command.
    for (int turn = 0; turn < 3 && Hero().GetLP() > 0; ++turn) {
        ASSERT_TRUE(driver.Tap("EndTurnButton"));
        // Ends either way: the hero has fallen, or the monsters are done and another turn can be
        // ended. The tap has already taken the command away, so the wait does not pass at once.
        driver.StepUntil([&] { return Hero().GetLP() <= 0 || Director().IsHeroCommand(); }, 10);
    }
    ASSERT_LE(Hero().GetLP(), 0);
    EXPECT_TRUE(manager->IsBattleFinish);
    driver.RunFor(1.1);
    ASSERT_EQ(results.size(), 1u);
    // False means the defeat was not caused by hunger; the food test expects true here.
    EXPECT_FALSE(results[0]);
    // No new hand for a fallen hero, and the end-turn button is dead.
    driver.RunFor(3);
    EXPECT_FALSE(Director().IsHeroCommand());
    EXPECT_TRUE(curtainScenes.empty());
}

TEST_F(BattleScenario, RunningOutOfFoodEndsTheBattleBeforeAnyVictory) {
    SetField({"FieldSlime"});
    // Set after SetField, whose Init call resets the team, and before the battle starts.
    GameManager::TeamRecord()->Food = 1;
    Enter();
    WaitForHand();
    ASSERT_TRUE(driver.Tap("EndTurnButton"));
    ASSERT_TRUE(driver.StepUntil([&] { return GameManager::TeamRecord()->GetFood() == 0; }, 10));
    // The monster falls in the same refresh that sees the empty bag: starvation wins.
    Monster(0).SetDamage(999, true);
    Director().UpdataStatus();
    EXPECT_TRUE(manager->IsBattleFinish);
    driver.RunFor(3.5);
    // Exactly one result, although two endings were reached in the same refresh.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]);
    EXPECT_TRUE(curtainScenes.empty());
    EXPECT_FALSE(driver.Find("WinEffect"));
}

TEST_F(BattleScenario, VictoryRunsTheWinSequenceAndHandsOverToTheManager) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    Monster(0).SetDamage(999, true);
    Director().UpdataStatus();
    EXPECT_TRUE(manager->IsBattleFinish);
    // The hand is removed at once, before the win effect appears, so no card can be tapped during
    // the sequence.
    EXPECT_FALSE(driver.Find("BattleCanvas/Safe/Hand"));
    // The effect shows within 1.1 s while the curtain is still open; the curtain call has come by
    // 3.1 s in total.
    driver.RunFor(1.1);
    EXPECT_TRUE(driver.Find("WinEffect"));
    EXPECT_TRUE(curtainScenes.empty());
    driver.RunFor(2);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], SceneName::Dungeon);
    // The manager is handed a finished battle, with the field emptied and the hero no longer in a
    // fight.
    EXPECT_TRUE(GameManager::DungeonRecord()->Monsters.empty());
    EXPECT_FALSE(Hero().IsBattleStart());
}

TEST_F(BattleScenario, TwoPhaseLastBossDescendsWhileTheWallCrumbles) {
    // The second form is looked up by this code, so its row has to exist before the first form
    // falls.
    AddMonsterRow("TamagoDragon1", "StoneGolem").IsBoss = true;
    SetField({"Boulderback", "StoneGolem", "Boulderback"}, BattleCategory::LastBoss1);
    Enter();
    WaitForHand();
    auto* builder = world.FindObjectOfType<CreateDirector>();
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->WallObjects().size(), 72u);
    // All three fall before a single refresh, which is what ends the first phase.
    for (int i = 0; i < 3; ++i) Monster(i).SetDamage(9999, true);
    Director().UpdataStatus();
    EXPECT_EQ(GameManager::DungeonRecord()->BattleCategory, BattleCategory::LastBoss2);
    EXPECT_EQ(Monster(1).UnitCode(), "TamagoDragon1");
    MonsterSpriteController* picture = Director().Sprite(1);
    // The new form takes the middle slot and starts five units above its place.
    EXPECT_FLOAT_EQ(picture->transform().localPosition.y, 5);
    EXPECT_TRUE(picture->gameObject().activeSelf());
    // The flag stays set although the battle goes on; it is cleared when the descent is over.
    EXPECT_TRUE(manager->IsBattleFinish);

    driver.RunFor(1.05 + 2);
    // Two seconds into the descent: a unit lower, and the wall is going, last block first.
    EXPECT_NEAR(picture->transform().localPosition.y, 4, 0.05);
    // A copy of the list at this moment, so the checks below look at one fixed state while blocks
    // are being removed.
    const auto standing = builder->WallObjects();
    EXPECT_FALSE(standing.empty());
    EXPECT_TRUE(standing.front()->gameObject().name() == "Wall_-5.5x1x11");
    // The last block is already marked for deletion and the first is not, which shows the order of
    // the collapse.
    EXPECT_TRUE(standing.back()->isDelete);
    EXPECT_FALSE(standing.front()->isDelete);
    EXPECT_TRUE(manager->IsBattleFinish);

    // One unit in two seconds leaves four units, or 8 s at that pace, so the limit of 9 s is
    // enough.
    ASSERT_TRUE(driver.StepUntil([&] { return !manager->IsBattleFinish; }, 9));
    EXPECT_FLOAT_EQ(picture->transform().localPosition.y, 0);
    EXPECT_TRUE(Director().IsHeroCommand());
    EXPECT_TRUE(curtainScenes.empty());
    driver.RunFor(1.5);
    EXPECT_TRUE(builder->WallObjects().empty());

    // The second form beaten: the game's final battle saves and goes to the ending.
    Monster(1).SetDamage(99999, true);
    // The category is now the second phase, so the same kind of defeat leads to the ending instead
    // of another form.
    Director().UpdataStatus();
    driver.RunFor(3.1);
    ASSERT_EQ(curtainScenes.size(), 1u);
    EXPECT_EQ(curtainScenes[0], SceneName::Ending);
}

TEST_F(BattleScenario, DragonMetamorphosisFillsTheSideSlots) {
    AddMonsterRow("TamagoDragon2", "StoneGolem");
    AddMonsterRow("TamagoSaurus2", "Boulderback");
    AddMonsterRow("TamagoSaurus3", "Boulderback");
    // The returned reference points into the database, so setting the field here changes the row
    // the battle reads.
    AddMonsterRow("TamagoEgg", "StoneGolem")._metamorphose = "TamagoDragon2";
    SetField({"FieldSlime", "TamagoEgg", "FieldRat"});
    Enter();
    WaitForHand();
    // Slots 0 and 1 fall while the rat in slot 2 is left unhurt, yet all three slots are expected
    // to change.
    Monster(0).SetDamage(999, true);
    Monster(1).SetDamage(9999, true);
    Director().UpdataStatus();
    EXPECT_EQ(Monster(0).UnitCode(), "TamagoSaurus2");
    EXPECT_EQ(Monster(1).UnitCode(), "TamagoDragon2");
    EXPECT_EQ(Monster(2).UnitCode(), "TamagoSaurus3");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Monster(i).GetLP(), Monster(i).GetMaxLP()) << i;
        EXPECT_TRUE(Director().Sprite(i)->gameObject().activeSelf()) << i;
        // The picture must point at the unit now in its slot, not at the one that was replaced.
        EXPECT_EQ(Director().Sprite(i)->UnitRecord, &Monster(i)) << i;
    }
    // The change of form keeps the battle running, even though the monster in the middle fell.
    EXPECT_FALSE(manager->IsBattleFinish);
}

TEST_F(BattleScenario, LongPressShowsTheCardOnceAndReleasingDoesNotPlayIt) {
    SetField({"FieldSlime"});
    Enter();
    WaitForHand();
    ButtonCardController* view = Director().ButtonCards.front();
    const SkillRecordPtr card = view->SkillRecord;
    // The driver presses and releases in one call, so this part can only check what is left after
    // the release.
    ASSERT_TRUE(driver.LongPress(PathOf(view), 0.7));
    WaitIdle();
    EXPECT_TRUE(Contains(Hero().DeckRecord().DealCards, card));
    EXPECT_EQ(Director().InfoObject(), nullptr);
    EXPECT_FALSE(view->IsBootSkill);

    // While held past half a second the information is open, and only one of it.
    view->ButtonDown();
    // The button is held by calling the view directly, which lets the test look at the information
    // while it is open.
    driver.RunFor(0.6);
    ASSERT_NE(Director().InfoObject(), nullptr);
    GameObject* info = Director().InfoObject();
    driver.RunFor(0.3);
    // The same object after another 0.3 s means that holding on does not open it again.
    EXPECT_EQ(Director().InfoObject(), info);
    view->ButtonUp();
    EXPECT_EQ(Director().InfoObject(), nullptr);
}

TEST_F(BattleScenario, TapWhileAnotherCardResolvesDoesNothing) {
    SetField({"Boulderback"});
    Enter();
    WaitForHand();
    // Plenty of points, so a refusal of the second card can only come from the first one still
    // resolving.
    Hero().AddPoint(PointCode::SkillPoint, 10);
    ButtonCardController* first = Director().ButtonCards[0];
    ButtonCardController* second = Director().ButtonCards[1];
    const SkillRecordPtr secondCard = second->SkillRecord;
    // Both cards are pressed and released without a step in between, so the first has had no time
    // to finish.
    first->ButtonDown();
    first->ButtonUp();
    EXPECT_FALSE(Director().IsSkillable());
    second->ButtonDown();
    second->ButtonUp();
    EXPECT_FALSE(second->IsBootSkill);
    WaitIdle();
    EXPECT_TRUE(Contains(Hero().DeckRecord().DealCards, secondCard));
    EXPECT_TRUE(Director().IsSkillable());
    ASSERT_NE(ViewOf(secondCard), nullptr);
    // The same card works once the engine is idle: the ignored tap neither used it up nor was
    // stored for later.
    second->ButtonDown();
    second->ButtonUp();
    WaitIdle();
    EXPECT_FALSE(Contains(Hero().DeckRecord().DealCards, secondCard));
}

}  // namespace
}  // namespace game::scenario

namespace game::scenario {
namespace {

// The bot plays whole battles against the Plain roster's first boss group to a decision, the same way
// for the same seed.
TEST_F(BattleScenario, BotFightsBattlesToTheirEndReproducibly) {
    // What is compared between two runs of a seed: who won, after how many turns and with how much
    // life.
    struct Outcome {
        bool won;
        int turns;
        int heroLife;
    };
    auto play = [&](uint32_t seed) {
        SetField({"FieldSlime", "HornedRabbit", "Crow"});
        // Seeded after the field is laid out, so that the seed governs everything from the scene
        // load onward. SetUp has put its own fixed seed in place before that.
        engine::Random::InitState(seed);
        Enter();
        double next = 0;
        driver.StepUntil(
            [&] {
                // The first move comes at once because next is zero, then one follows at least
                // every 0.35 s of game time, not on every step.
                if (engine::Time::timeAsDouble() >= next) {
                    BattleBot::Move();
                    next = engine::Time::timeAsDouble() + 0.35;
                }
                // A curtain means victory and a result means defeat; if neither comes, the battle
                // is given up after 300 s.
                return !curtainScenes.empty() || !results.empty();
            },
            300);
        // Read before the world is cleared, because SetUp replaces the records that hold the turns
        // and the life.
        Outcome outcome{!curtainScenes.empty(), GameManager::TeamRecord()->SumBattleTurn, Hero().GetLP()};
        world.Clear();
        // SetUp does not empty these two lists, and a leftover entry would end the next battle on
        // its first check.
        curtainScenes.clear();
        results.clear();
        SetUp();
        return outcome;
    };
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Outcome first = play(seed);
        // A battle cut off by the time limit has neither a victory nor a fallen hero, and fails
        // here.
        EXPECT_TRUE(first.won || first.heroLife <= 0) << "undecided after " << first.turns << " turns";
        EXPECT_GT(first.turns, 1);
        // Plays the seed again from a fresh setup; any state carried over from the first run would
        // show up as a different outcome.
        const Outcome again = play(seed);
        EXPECT_EQ(again.won, first.won);
        EXPECT_EQ(again.turns, first.turns);
        EXPECT_EQ(again.heroLife, first.heroLife);
    }
}

}  // namespace
}  // namespace game::scenario
