/*
 * Follows cards through a deck's owned lists and battle piles. AddSkillList fills the lists that
 * last between battles, InitBattle copies them into the draw pile, and DrawCard, UseCard and
 * DestDealCards then move shared card pointers between draw, hand, discard and consumed piles.
 * Because piles share pointers, one card object may be present several times, and each entry
 * counts as a copy. The fixture collects logged errors, since a refused or inconsistent move is
 * reported through the log as well as the return value.
 */
#include "game/records/DeckRecord.h"

#include <algorithm>

#include "RecordFixture.h"
#include "engine/core/Debug.h"

namespace game::testing {
namespace {

using DeckType = DeckRecord::DeckType;

class DeckRecordTest : public RecordTest {
  protected:
    // Each call makes a new object, so two cards with the same ID still compare as different in
    // the piles.
    static SkillRecordPtr Card(const std::string& id, int level = 1) {
        return std::make_shared<SkillRecord>(id, level, 0, 0);
    }
    /// A row of each use code, named after it; added before any card looks its row up.
    void AddUseCodeRows() {
        // The enum's text serves as the row ID, which lets a test build a card for a use code from
        // ToString alone.
        for (UseCode use :
             {UseCode::None, UseCode::Consumption, UseCode::Fade, UseCode::Decay, UseCode::Extinction})
            Db().SkillData.HeroSkillList.push_back(
                Skill(std::string(ToString(use)), CategoryCode::Special, 0,
                      {Element(SkillCode::Draw, PowerCode::None, 1, 0, TargetCode::Self)}, use));
    }
    /// Errors logged while the test runs.
    std::vector<std::string> errors;
    void SetUp() override {
        RecordTest::SetUp();
        // The listener captures this, so it has to be removed before the fixture is destroyed; the
        // returned handle is kept for that.
        _listener = engine::Debug::AddListener(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors.push_back(message);
            });
    }
    void TearDown() override {
        engine::Debug::RemoveListener(_listener);
        RecordTest::TearDown();
    }

  private:
    int _listener = -1;
};

// Gone means the card is in none of the four battle piles; it may still be in an owned list.
enum class Pile { Draw, Hand, Discard, Consumed, Gone };

// Compares pointers, not IDs, and reports the first pile that matches. A card present in two piles
// shows only as the earlier one, so tests that care about duplicates also check PileCount.
Pile Where(const DeckRecord& deck, const SkillRecordPtr& card) {
    auto has = [&](const std::vector<SkillRecordPtr>& pile) {
        return std::find(pile.begin(), pile.end(), card) != pile.end();
    };
    if (has(deck.DeckCards)) return Pile::Draw;
    if (has(deck.DealCards)) return Pile::Hand;
    if (has(deck.DisCards)) return Pile::Discard;
    if (has(deck.ConCards)) return Pile::Consumed;
    return Pile::Gone;
}

TEST_F(DeckRecordTest, NumbersCardsOnEntryAndKeepsNumbers) {
    DeckRecord deck;
    auto a = Card("Strike");
    auto b = Card("Block");
    deck.AddSkillList(DeckType::Normal, a, 1, false);
    deck.AddSkillList(DeckType::Dungeon, b, 1, false);
    // An add with type None files the card in neither list, as the two sizes below show.
    deck.AddSkillList(DeckType::None, Card("Bomb"), 1, false);
    EXPECT_EQ(a->Order(), 1);
    EXPECT_EQ(b->Order(), 2);
    EXPECT_EQ(deck.SkillList.size(), 1u);
    EXPECT_EQ(deck.DungeonDeckCards.size(), 1u);

    deck.InitBattle();
    ASSERT_EQ(deck.DeckCards.size(), 2u);
    EXPECT_EQ(deck.DeckCards[0], a);
    EXPECT_EQ(deck.DeckCards[1], b) << "owned cards first, then the dungeon's";
    auto created = Card("Bomb");
    deck.AddDeck(created, 1, false);
    EXPECT_EQ(created->Order(), 4) << "battle cards number after every owned card";
    // The card already has a number from AddDeck, so entering the owned list leaves it at 4.
    deck.AddSkillList(DeckType::Normal, created, 1, false);
    EXPECT_EQ(created->Order(), 4);
}

TEST_F(DeckRecordTest, EmptyDrawPileRecyclesTheWholeDiscardPile) {
    DeckRecord deck;
    deck.InitBattle();
    // The cards go straight into the discard pile while the draw pile is empty. The next draw
    // moves all three back and deals one, which leaves two to draw and one in hand.
    for (const char* id : {"Strike", "Block", "Bomb"}) deck.DisCards.push_back(Card(id));
    auto dealt = deck.DrawCard("");
    ASSERT_NE(dealt, nullptr);
    EXPECT_TRUE(deck.DisCards.empty());
    EXPECT_EQ(deck.DeckCards.size(), 2u);
    EXPECT_EQ(deck.DealCards.size(), 1u);
    // With the discard pile already empty, clearing the draw pile leaves nothing to recycle, so
    // the draw returns null.
    deck.DeckCards.clear();
    EXPECT_EQ(deck.DrawCard(""), nullptr) << "nothing left anywhere";
}

TEST_F(DeckRecordTest, HandHoldsAtMostTwelveButInjectedCardsIgnoreTheLimit) {
    DeckRecord deck;
    for (int i = 0; i < 20; ++i) deck.AddSkillList(DeckType::Normal, Card("Strike"), 1, false);
    deck.InitBattle();
    for (int i = 0; i < 12; ++i) ASSERT_NE(deck.DrawCard(""), nullptr) << i;
    // The refused draw takes nothing from the pile: 20 cards less the 12 dealt leaves 8.
    EXPECT_EQ(deck.DrawCard(""), nullptr);
    EXPECT_EQ(deck.DealCards.size(), 12u);
    EXPECT_EQ(deck.DeckCards.size(), 8u);
    // Drawing by ID puts a new card straight into the hand. It passes the limit, giving 13 cards,
    // and does not touch the draw pile.
    auto injected = deck.DrawCard("Bomb");
    ASSERT_NE(injected, nullptr);
    EXPECT_EQ(injected->GetID(), "Bomb");
    EXPECT_EQ(deck.DealCards.size(), 13u);
}

TEST_F(DeckRecordTest, CardAddedTwiceCanBeDealtTwice) {
    DeckRecord deck;
    auto card = Card("Strike");
    // The count of 2 stores the same pointer twice, so both draws return the same object and the
    // third finds no more entries.
    deck.AddSkillList(DeckType::Normal, card, 2, false);
    ASSERT_EQ(deck.SkillList.size(), 2u);
    deck.InitBattle();
    EXPECT_EQ(deck.DrawCard(""), card);
    EXPECT_EQ(deck.DrawCard(""), card);
    EXPECT_EQ(deck.DrawCard(""), nullptr);
}

TEST_F(DeckRecordTest, FinishBattleClearsOnlyOwnedBoosts) {
    DeckRecord deck;
    auto owned = Card("Strike");
    auto dungeon = Card("Block");
    deck.AddSkillList(DeckType::Normal, owned, 1, false);
    deck.AddSkillList(DeckType::Dungeon, dungeon, 1, false);
    owned->AddChangeInnerLevel(2);
    dungeon->AddChangeInnerLevel(2);
    // Both cards stand at 1 + 2 = 3 before this call. It resets the boosts of the owned list only,
    // so the dungeon card keeps level 3.
    deck.FinishBattle();
    EXPECT_EQ(owned->GetLevel(false), 1);
    EXPECT_EQ(dungeon->GetLevel(false), 3);
}

TEST_F(DeckRecordTest, ReturnConsumedCardsByCategory) {
    DeckRecord deck;
    deck.InitBattle();
    auto guard = Card("Block");
    auto attack = Card("Strike");
    deck.ConCards = {attack, guard};
    int animations = 0;
    RecordHooks::Get().CardAdded = [&](const SkillRecordPtr&, bool toOwned) {
        EXPECT_FALSE(toOwned);
        ++animations;
    };
    // The count is an upper limit: two are asked for, but only one consumed card is a Guard. It
    // goes to the back of the draw pile and is announced once, as a battle card and not an owned
    // one.
    auto returned = deck.ReturnCosumptionDeck(2, "Guard");
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], guard);
    EXPECT_EQ(deck.DeckCards.back(), guard);
    ASSERT_EQ(deck.ConCards.size(), 1u);
    EXPECT_EQ(deck.ConCards[0], attack);
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(deck.ReturnCosumptionDeck(3, "").size(), 1u) << "empty category takes any";
    EXPECT_TRUE(deck.ConCards.empty());
}

TEST_F(DeckRecordTest, PlayedAndLeftOverCardsGoToThePileOfTheirUseCode) {
    struct Case {
        UseCode use;
        Pile played, leftOver;
    };
    // Each row pairs a use code with where a card ends when played and when left in the hand.
    // Consumption and Extinction act on play, Fade and Decay on being left over; otherwise the
    // card is discarded.
    const std::vector<Case> cases = {
        {UseCode::None, Pile::Discard, Pile::Discard},
        {UseCode::Consumption, Pile::Consumed, Pile::Discard},
        {UseCode::Fade, Pile::Discard, Pile::Consumed},
        {UseCode::Decay, Pile::Discard, Pile::Gone},
        {UseCode::Extinction, Pile::Gone, Pile::Discard},
    };
    AddUseCodeRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.use));
        DeckRecord deck;
        // Two separate objects are needed, so that the played card and the one left over can be
        // followed apart. They share a row, so it does not matter which is drawn first.
        deck.AddSkillList(DeckType::Normal, Card(std::string(ToString(c.use))), 1, false);
        deck.AddSkillList(DeckType::Normal, Card(std::string(ToString(c.use))), 1, false);
        deck.InitBattle();
        const SkillRecordPtr played = deck.DrawCard("");
        const SkillRecordPtr leftOver = deck.DrawCard("");
        ASSERT_TRUE(played && leftOver);
        ASSERT_EQ(played->GetUseCode(), c.use);
        EXPECT_TRUE(deck.UseCard(played));
        EXPECT_EQ(Where(deck, played), c.played);
        EXPECT_EQ(Where(deck, leftOver), Pile::Hand);
        deck.DestDealCards();
        EXPECT_EQ(Where(deck, leftOver), c.leftOver);
        EXPECT_TRUE(deck.DealCards.empty());
        // Where stops at the first match, so the count is what proves that the card was not filed
        // twice.
        EXPECT_EQ(deck.PileCount(played), c.played == Pile::Gone ? 0 : 1);
        EXPECT_EQ(deck.PileCount(leftOver), c.leftOver == Pile::Gone ? 0 : 1);
    }
    // The message after a passing check is not evaluated, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A card's result that comes after the turn has already filed the hand must not file it again: no
// second copy in the discard pile, and no way back into play for a consumed or extinct card.
TEST_F(DeckRecordTest, ACardThatLeftTheHandIsNotFiledAgain) {
    DeckRecord deck;
    deck.InitBattle();
    // The deck is empty, so both cards are put into the hand by ID.
    const SkillRecordPtr bomb = deck.DrawCard("Bomb");
    const SkillRecordPtr strike = deck.DrawCard("Strike");
    ASSERT_TRUE(deck.UseCard(bomb));
    EXPECT_FALSE(deck.UseCard(bomb));
    // Files Strike, the only card still in hand, into the discard pile. Using it afterwards is
    // refused just like the second use of Bomb.
    deck.DestDealCards();
    EXPECT_FALSE(deck.UseCard(strike));
    EXPECT_EQ(deck.ConCards, std::vector<SkillRecordPtr>{bomb});
    EXPECT_EQ(deck.DisCards, std::vector<SkillRecordPtr>{strike});
    EXPECT_FALSE(deck.UseCard(nullptr));
    // One error for each refused call: Bomb, Strike and null.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Bomb"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Strike"), std::string::npos) << errors[1];
}

// The same card added twice is two copies: each moves on its own, and the check counts copies.
TEST_F(DeckRecordTest, CopiesOfOneCardMoveOneAtATime) {
    DeckRecord deck;
    deck.InitBattle();
    const SkillRecordPtr slag = Card("Dud");
    deck.AddDeck(slag, 2, false);
    ASSERT_EQ(deck.DrawCard(""), slag);
    // One copy is in the hand and one in the draw pile, and PileCount adds them up.
    EXPECT_EQ(deck.PileCount(slag), 2);
    EXPECT_TRUE(deck.UseCard(slag));
    EXPECT_EQ(deck.DisCards.size(), 1u);
    EXPECT_EQ(deck.DeckCards.size(), 1u);
    ASSERT_EQ(deck.DrawCard(""), slag);
    // The second copy joins the first in the discard pile, so two entries of one pointer are valid
    // there and log no error.
    deck.DestDealCards();
    EXPECT_EQ(deck.DisCards.size(), 2u);
    EXPECT_EQ(deck.PileCount(slag), 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DeckRecordTest, APileChangedBehindAMoveIsReportedNamingTheCard) {
    if (!engine::Debug::IsDebugBuild()) GTEST_SKIP() << "the pile check runs in debug builds";
    DeckRecord deck;
    deck.InitBattle();
    // A listener that files the announced card itself breaks the rule: the card is in two piles.
    RecordHooks::Get().CardAdded = [&](const SkillRecordPtr& card, bool) { deck.DisCards.push_back(card); };
    // AddDeck announces the card while adding it, and the callback above files a second copy. The
    // check then logs one error that names both the card and the method.
    deck.AddDeck(Card("Block"), 1, true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Block"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AddDeck"), std::string::npos) << errors[0];
    errors.clear();
    // The callback is cleared so that the next add is not disturbed. Block is still in two piles,
    // yet adding Strike must not report it again.
    RecordHooks::Get().CardAdded = nullptr;
    deck.AddDeck(Card("Strike"), 1, true);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DeckRecordTest, EndOfTurnAndEndOfBattleEndTheHandsCostChanges) {
    DeckRecord deck;
    const SkillRecordPtr owned = Card("Bomb");
    deck.AddSkillList(DeckType::Normal, owned, 1, false);
    deck.InitBattle();
    const SkillRecordPtr inHand = deck.DrawCard("");
    ASSERT_EQ(inHand, owned);
    const SkillRecordPtr fixed = deck.DrawCard("Strike");
    // Bomb costs 2, so a change of -1 gives 1. The other card gets a fixed cost instead, to show
    // that both kinds of change are ended.
    inHand->ChangePoint(-1);
    fixed->SetSkillPoint(3);
    ASSERT_EQ(inHand->GetSkillPoint(), 1);
    deck.FinishBattle();
    EXPECT_EQ(inHand->GetChangeSkillPoint(), 0);
    EXPECT_EQ(inHand->GetSkillPoint(), 2);
    EXPECT_EQ(fixed->GetSetSkillPoint(), 0);

    // Ending the turn must clear the change too, without the battle ending.
    inHand->ChangePoint(-2);
    deck.DestDealCards();
    EXPECT_EQ(inHand->GetChangeSkillPoint(), 0);
}

TEST_F(DeckRecordTest, RandomSkillsByLevel) {
    DeckRecord deck;
    auto levelTwo = Card("Strike", 2);
    deck.AddSkillList(DeckType::Normal, Card("Block"), 1, false);
    deck.AddSkillList(DeckType::Normal, levelTwo, 1, false);
    // Asks for up to three cards of level 2 and gets the single match. A level of -1 accepts any
    // level, and a request larger than the list returns what there is.
    auto picked = deck.GetRandomSkill(3, 2);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], levelTwo);
    EXPECT_TRUE(deck.GetRandomSkill(3, 4).empty());
    auto any = deck.GetRandomSkill(5, -1);
    EXPECT_EQ(any.size(), 2u);
    EXPECT_NE(any[0], any[1]) << "positions are drawn without replacement";
}

TEST_F(DeckRecordTest, RemoveCategoryAndNeedPoint) {
    DeckRecord deck;
    deck.AddSkillList(DeckType::Normal, Card("Strike"), 1, false);
    deck.AddSkillList(DeckType::Normal, Card("Dud"), 1, false);
    deck.AddSkillList(DeckType::Dungeon, Card("Dud"), 2, false);
    EXPECT_FALSE(deck.IsNeedPoint(PointCode::MaterialPoint));
    EXPECT_TRUE(deck.IsNeedPoint(PointCode::SkillPoint));
    // Removes both copies of Dud from the dungeon list at once and returns them. Type None names
    // no list, so it yields an empty result below.
    auto removed = deck.RemoveCategorySkill(DeckType::Dungeon, CategoryCode::Bad);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(deck.DungeonDeckCards.empty());
    EXPECT_EQ(deck.SkillList.size(), 2u) << "the owned list is untouched";
    EXPECT_TRUE(deck.RemoveCategorySkill(DeckType::None, CategoryCode::Bad).empty());
    // Of the cards added here, only Bomb costs material, so the answer changes with it.
    deck.AddSkillList(DeckType::Normal, Card("Bomb"), 1, false);
    EXPECT_TRUE(deck.IsNeedPoint(PointCode::MaterialPoint));
}

TEST_F(DeckRecordTest, ExchangeNeedsACardAndAValidPosition) {
    DeckRecord deck;
    auto kept = Card("Strike");
    deck.AddSkillList(DeckType::Normal, kept, 1, false);
    // Null, an index equal to the size and a negative index are each ignored. The list keeps its
    // length, so an exchange cannot be used to append.
    deck.SetSkillList(0, nullptr);
    deck.SetSkillList(1, Card("Block"));
    deck.SetSkillList(-1, Card("Block"));
    ASSERT_EQ(deck.SkillList.size(), 1u);
    EXPECT_EQ(deck.SkillList[0], kept);
    EXPECT_EQ(deck.GetRandomSkill(1, -1).size(), 1u);
    auto swapped = Card("Bomb");
    deck.SetSkillList(0, swapped);
    EXPECT_EQ(deck.SkillList[0], swapped);
}

}  // namespace
}  // namespace game::testing
