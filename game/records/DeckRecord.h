#pragma once
#include <string>
#include <vector>

#include "game/records/SkillRecord.h"

namespace game {

/// A unit's cards: the owned deck plus, during a battle, the draw pile, hand, discard and consumed piles.
///
/// During a battle every copy of a card is in exactly one of the draw pile (DeckCards), the hand
/// (DealCards), the discard pile (DisCards) and the consumed pile (ConCards), or has left the battle
/// (an extinct or decayed card). Cards move between the piles through the operations below; debug
/// builds check after each one that every copy is still in exactly one pile, apart from the copies
/// the move brought in or retired, and log an error naming the card when not.
class DeckRecord {
  public:
    /// Which owned list a card joins.
    enum class DeckType : int32_t { None = 0, Normal = 1, Dungeon = 2 };

    DeckRecord() = default;

    /// The owned cards.
    std::vector<SkillRecordPtr>& GetSkillList() { return SkillList; }
    /// The battle draw pile.
    std::vector<SkillRecordPtr>& GetDeckList() { return DeckCards; }
    /// Empties the owned list.
    void ResetSkillList() { SkillList.clear(); }
    /// Numbers the card if unnumbered and appends it `num` times to the owned list of `deckType`.
    void AddSkillList(DeckType deckType, SkillRecordPtr record, int num, bool isEffect);
    /// Replaces the owned card at `listNo`; a missing card or position changes nothing.
    void SetSkillList(int listNo, SkillRecordPtr record);
    /// Removes the first occurrence of the card from the owned and dungeon lists.
    void RemoveSkillList(const SkillRecordPtr& record);
    /// Removes and returns every card of a category from the list of `deckType`.
    std::vector<SkillRecordPtr> RemoveCategorySkill(DeckType deckType, CategoryCode categoryCode);
    /// Up to `num` distinct owned cards at random (level -1: any level); empty when none qualifies.
    std::vector<SkillRecordPtr> GetRandomSkill(int num, int level);
    /// True when an owned card's row costs some of that point.
    bool IsNeedPoint(PointCode pointCode) const;
    /// Builds the battle piles from the owned and dungeon lists.
    void InitBattle();
    /// Deals one card into the hand; null when nothing can be dealt.
    SkillRecordPtr DrawCard(const std::string& skillID);
    /// Numbers the card from the battle counter if unnumbered and appends it `num` times to the draw pile.
    void AddDeck(SkillRecordPtr record, int num, bool isEffect);
    /// Returns up to `n` consumed cards (of the named category, or any when empty) to the draw pile.
    std::vector<SkillRecordPtr> ReturnCosumptionDeck(int n, const std::string& category);
    /// Files a card played from the hand by its use code: consumed, extinct (out of the battle) or
    /// discarded. A card that is not in the hand is refused with an error, so no card is filed twice.
    bool UseCard(const SkillRecordPtr& card);
    /// Files every card left in the hand at the end of the turn, ending its cost change of the stay:
    /// fading cards are consumed, decaying ones leave the battle, the rest are discarded.
    void DestDealCards();
    /// Ends the cost changes of the cards in the hand; a battle that ends, won or lost, does it.
    void FinishDealCards();
    /// Copies of the card in the draw pile, the hand, the discard and the consumed piles together.
    int PileCount(const SkillRecordPtr& card) const;
    /// Clears the battle boosts of the owned cards and the cost changes of the hand.
    void FinishBattle();
    /// Drops the cards that belonged to the dungeon only.
    void ClearDungeon() { DungeonDeckCards.clear(); }

    template <class V>
    void Fields(V& v) {
        v("_orderSkill", _orderSkill);
        v("_orderDeck", _orderDeck);
        v("SkillList", SkillList);
        v("DungeonDeckCards", DungeonDeckCards);
        v("DealNum", DealNum);
        v("DeckCards", DeckCards);
        v("DealCards", DealCards);
        v("DisCards", DisCards);
        v("ConCards", ConCards);
        v("IsDeal", IsDeal);
    }

    std::vector<SkillRecordPtr> SkillList;
    std::vector<SkillRecordPtr> DungeonDeckCards;
    int DealNum = 0;
    std::vector<SkillRecordPtr> DeckCards;
    std::vector<SkillRecordPtr> DealCards;
    std::vector<SkillRecordPtr> DisCards;
    std::vector<SkillRecordPtr> ConCards;
    bool IsDeal = false;

    /// Next acquisition number.
    int GetOrderSkill() const { return _orderSkill; }
    /// Next battle number.
    int GetOrderDeck() const { return _orderDeck; }

  private:
    void PutDeck(const SkillRecordPtr& record, int num, bool isEffect);

    int _orderSkill = 1;
    int _orderDeck = 0;
};

}  // namespace game
