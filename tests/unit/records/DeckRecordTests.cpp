#include "game/records/DeckRecord.h"

#include "RecordFixture.h"

namespace game::testing {
namespace {

using DeckType = DeckRecord::DeckType;

class DeckRecordTest : public RecordTest {
  protected:
    static SkillRecordPtr Card(const std::string& id, int level = 1) {
        return std::make_shared<SkillRecord>(id, level, 0, 0);
    }
};

TEST_F(DeckRecordTest, NumbersCardsOnEntryAndKeepsNumbers) {
    DeckRecord deck;
    auto a = Card("Strike");
    auto b = Card("Block");
    deck.AddSkillList(DeckType::Normal, a, 1, false);
    deck.AddSkillList(DeckType::Dungeon, b, 1, false);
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
    deck.AddSkillList(DeckType::Normal, created, 1, false);
    EXPECT_EQ(created->Order(), 4);
}

TEST_F(DeckRecordTest, EmptyDrawPileRecyclesTheWholeDiscardPile) {
    DeckRecord deck;
    deck.InitBattle();
    for (const char* id : {"Strike", "Block", "Bomb"}) deck.DisCards.push_back(Card(id));
    auto dealt = deck.DrawCard("");
    ASSERT_NE(dealt, nullptr);
    EXPECT_TRUE(deck.DisCards.empty());
    EXPECT_EQ(deck.DeckCards.size(), 2u);
    EXPECT_EQ(deck.DealCards.size(), 1u);
    deck.DeckCards.clear();
    EXPECT_EQ(deck.DrawCard(""), nullptr) << "nothing left anywhere";
}

TEST_F(DeckRecordTest, HandHoldsAtMostTwelveButInjectedCardsIgnoreTheLimit) {
    DeckRecord deck;
    for (int i = 0; i < 20; ++i) deck.AddSkillList(DeckType::Normal, Card("Strike"), 1, false);
    deck.InitBattle();
    for (int i = 0; i < 12; ++i) ASSERT_NE(deck.DrawCard(""), nullptr) << i;
    EXPECT_EQ(deck.DrawCard(""), nullptr);
    EXPECT_EQ(deck.DealCards.size(), 12u);
    EXPECT_EQ(deck.DeckCards.size(), 8u);
    auto injected = deck.DrawCard("Bomb");
    ASSERT_NE(injected, nullptr);
    EXPECT_EQ(injected->GetID(), "Bomb");
    EXPECT_EQ(deck.DealCards.size(), 13u);
}

TEST_F(DeckRecordTest, CardAddedTwiceCanBeDealtTwice) {
    DeckRecord deck;
    auto card = Card("Strike");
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

TEST_F(DeckRecordTest, RandomSkillsByLevel) {
    DeckRecord deck;
    auto levelTwo = Card("Strike", 2);
    deck.AddSkillList(DeckType::Normal, Card("Block"), 1, false);
    deck.AddSkillList(DeckType::Normal, levelTwo, 1, false);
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
    auto removed = deck.RemoveCategorySkill(DeckType::Dungeon, CategoryCode::Bad);
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_TRUE(deck.DungeonDeckCards.empty());
    EXPECT_EQ(deck.SkillList.size(), 2u) << "the owned list is untouched";
    EXPECT_TRUE(deck.RemoveCategorySkill(DeckType::None, CategoryCode::Bad).empty());
    deck.AddSkillList(DeckType::Normal, Card("Bomb"), 1, false);
    EXPECT_TRUE(deck.IsNeedPoint(PointCode::MaterialPoint));
}

TEST_F(DeckRecordTest, ExchangeNeedsACardAndAValidPosition) {
    DeckRecord deck;
    auto kept = Card("Strike");
    deck.AddSkillList(DeckType::Normal, kept, 1, false);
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
