/*
 * Moves shared card pointers between a unit's owned lists and the four battle piles. InitBattle
 * copies the owned and dungeon lists into the draw pile; DrawCard takes cards to the hand; UseCard
 * and DestDealCards file them from there, and the discards return to the draw pile once it runs
 * out. The same pointer may appear several times, one entry per copy, so the pile checks count
 * copies rather than test presence. Each checked move opens a PileCheck, whose destructor compares
 * the piles when the move returns.
 */
#include "game/records/DeckRecord.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/records/GameRules.h"
#include "game/records/RunContext.h"
#include "game/data/SkillData.h"
#include "game/records/RecordHooks.h"

namespace game {

namespace {

void Announce(const SkillRecordPtr& record, bool toOwnedList) {
    auto& hook = RecordHooks::Get().CardAdded;
    if (hook) hook(record, toOwnedList);
}

using PileTally = std::unordered_map<const SkillRecord*, int>;

// Tallies by pointer, so two records with the same skill ID are counted apart while repeated
// entries of one record add up.
PileTally CountPiles(const DeckRecord& deck) {
    PileTally tally;
    for (const auto* pile : {&deck.DeckCards, &deck.DealCards, &deck.DisCards, &deck.ConCards})
        for (const auto& card : *pile)
            if (card) ++tally[card.get()];
    return tally;
}

std::string CardName(const SkillRecord* card) {
    return card ? card->GetID() + " #" + std::to_string(card->Order()) : std::string("(none)");
}

// Holds one move to the pile rule: counts every card's copies before the move and, when the move is
// over, compares them with the piles, allowing only the copies the move brought in or retired.
// Debug builds only; the counting is not worth a release frame.
class PileCheck {
  public:
    PileCheck(const DeckRecord& deck, const char* move)
        : _deck(deck), _move(move), _on(engine::Debug::IsDebugBuild()) {
        if (_on) _expected = CountPiles(deck);
    }
    PileCheck(const PileCheck&) = delete;
    PileCheck& operator=(const PileCheck&) = delete;
    ~PileCheck() {
        if (!_on) return;
        const PileTally actual = CountPiles(_deck);
        for (const auto& [card, copies] : actual) {
            auto it = _expected.find(card);
            const int want = it == _expected.end() ? 0 : it->second;
            if (copies != want) Report(card, copies, want);
        }
        // Finds cards that vanished altogether, which the first loop cannot see; a card brought to
        // zero by Leave is expected to be gone.
        for (const auto& [card, copies] : _expected)
            if (copies != 0 && !actual.count(card)) Report(card, 0, copies);
    }
    /// The move brings `copies` copies of the card into the battle.
    void Enter(const SkillRecord* card, int copies) {
        if (_on) _expected[card] += copies;
    }
    /// The move takes one copy of the card out of the battle.
    void Leave(const SkillRecord* card) {
        if (_on) _expected[card] -= 1;
    }
    /// The move sets the piles up anew; only what it brings in counts.
    void Forget() {
        // Needed because the constructor has already counted the previous battle's piles, which
        // InitBattle throws away.
        if (_on) _expected.clear();
    }

  private:
    void Report(const SkillRecord* card, int copies, int want) const {
        engine::Debug::LogError("Card " + CardName(card) + " is " + std::to_string(copies) +
                                " times in the battle piles after " + _move + "; " + std::to_string(want) +
                                " expected.");
    }

    const DeckRecord& _deck;
    const char* _move;
    const bool _on;
    PileTally _expected;
};

}  // namespace

void DeckRecord::AddSkillList(DeckType deckType, SkillRecordPtr record, int num, bool isEffect) {
    if (!record || deckType == DeckType::None) return;
    // Order 0 means unnumbered; the counter starts at 1, and all num entries share the one record
    // and its number.
    if (record->Order() == 0) record->SetOrder(_orderSkill++);
    auto& list = deckType == DeckType::Normal ? SkillList : DungeonDeckCards;
    for (int i = 0; i < num; ++i) {
        list.push_back(record);
        // Dungeon cards fly into the deck; owned cards show as a gained card.
        if (isEffect) Announce(record, deckType == DeckType::Normal);
    }
}

void DeckRecord::SetSkillList(int listNo, SkillRecordPtr record) {
    if (!record || listNo < 0 || listNo >= static_cast<int>(SkillList.size())) return;
    SkillList[listNo] = std::move(record);
}

void DeckRecord::RemoveSkillList(const SkillRecordPtr& record) {
    for (auto* list : {&SkillList, &DungeonDeckCards}) {
        auto it = std::find(list->begin(), list->end(), record);
        if (it != list->end()) list->erase(it);
    }
}

std::vector<SkillRecordPtr> DeckRecord::RemoveCategorySkill(DeckType deckType, CategoryCode categoryCode) {
    std::vector<SkillRecordPtr> removed;
    if (deckType != DeckType::Normal && deckType != DeckType::Dungeon) return removed;
    auto& list = deckType == DeckType::Normal ? SkillList : DungeonDeckCards;
    std::vector<SkillRecordPtr> kept;
    for (auto& card : list) {
        if (card && card->GetCategoryCode() == categoryCode)
            removed.push_back(card);
        else
            kept.push_back(card);
    }
    list = std::move(kept);
    return removed;
}

std::vector<SkillRecordPtr> DeckRecord::GetRandomSkill(int num, int level) {
    std::vector<SkillRecordPtr> candidates;
    for (auto& card : SkillList)
        if (level == -1 || card->GetLevel(false) == level) candidates.push_back(card);
    // A num above the number of candidates returns all of them in random order, and a num of zero
    // or less returns none.
    int count = std::min(num, static_cast<int>(candidates.size()));
    std::vector<SkillRecordPtr> result;
    for (int i = 0; i < count; ++i) {
        int pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        result.push_back(candidates[pick]);
        // Removing the picked entry keeps it from being drawn again; a record owned twice has two
        // entries and can still come back twice.
        candidates.erase(candidates.begin() + pick);
    }
    return result;
}

bool DeckRecord::IsNeedPoint(PointCode pointCode) const {
    for (const auto& card : SkillList) {
        auto* row = card ? card->SkillParams() : nullptr;
        if (row && row->GetPoint(pointCode) > 0) return true;
    }
    return false;
}

void DeckRecord::InitBattle() {
    PileCheck check(*this, "InitBattle");
    check.Forget();
    // Battle numbers start past the owned ones: with cards numbered 1 to 3, _orderSkill is 4 and
    // the first unnumbered battle card gets 5.
    _orderDeck = _orderSkill + 1;
    DeckCards.clear();
    for (auto* list : {&SkillList, &DungeonDeckCards})
        for (auto& card : *list) {
            if (card) check.Enter(card.get(), 1);
            PutDeck(card, 1, false);
        }
    IsDeal = false;
    DealCards.clear();
    DisCards.clear();
    ConCards.clear();
}

SkillRecordPtr DeckRecord::DrawCard(const std::string& skillID) {
    PileCheck check(*this, "DrawCard");
    if (!skillID.empty()) {
        // A named skill is made on the spot and enters the battle as a new card, bypassing the
        // draw pile and the hand limit.
        auto card = std::make_shared<SkillRecord>(skillID, 1, 0, 0);
        check.Enter(card.get(), 1);
        DealCards.push_back(card);
        return card;
    }
    // The refill comes before the hand limit test, so a full hand can still turn the discards into
    // a new draw pile.
    if (DeckCards.empty() && !DisCards.empty()) {
        auto discards = std::move(DisCards);
        DisCards.clear();
        for (auto& card : discards) PutDeck(card, 1, false);
    }
    if (DeckCards.empty() || static_cast<int>(DealCards.size()) >= GameRules::MAX_DEAL) return nullptr;
    // Cards are taken from a random position, so pile order does not matter and the refill needs
    // no shuffle.
    int pick = engine::Random::Range(0, static_cast<int32_t>(DeckCards.size()));
    auto card = DeckCards[pick];
    DealCards.push_back(card);
    // Erases the first entry with this pointer, which may be another copy than the picked one; the
    // copies are identical, so one fewer is left either way.
    DeckCards.erase(std::find(DeckCards.begin(), DeckCards.end(), card));
    return card;
}

void DeckRecord::AddDeck(SkillRecordPtr record, int num, bool isEffect) {
    if (!record) return;
    PileCheck check(*this, "AddDeck");
    // A negative num adds nothing in PutDeck, so the check must not expect fewer copies.
    check.Enter(record.get(), std::max(0, num));
    PutDeck(record, num, isEffect);
}

// Does the work without a pile check, so that moves with their own check can call it; the caller
// accounts for copies that are new to the battle.
void DeckRecord::PutDeck(const SkillRecordPtr& record, int num, bool isEffect) {
    if (!record) return;
    if (record->Order() == 0) record->SetOrder(_orderDeck++);
    for (int i = 0; i < num; ++i) {
        DeckCards.push_back(record);
        if (isEffect) Announce(record, false);
    }
}

std::vector<SkillRecordPtr> DeckRecord::ReturnCosumptionDeck(int n, const std::string& category) {
    PileCheck check(*this, "ReturnCosumptionDeck");
    std::vector<SkillRecordPtr> candidates;
    for (auto& card : ConCards)
        if (category.empty() || ToString(card->GetCategoryCode()) == category) candidates.push_back(card);
    std::vector<SkillRecordPtr> returned;
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        int pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        auto card = candidates[pick];
        // Erased from the candidates as well as from ConCards, so one consumed copy cannot be
        // returned twice.
        candidates.erase(candidates.begin() + pick);
        ConCards.erase(std::find(ConCards.begin(), ConCards.end(), card));
        PutDeck(card, 1, true);
        returned.push_back(card);
    }
    return returned;
}

bool DeckRecord::UseCard(const SkillRecordPtr& card) {
    auto it = std::find(DealCards.begin(), DealCards.end(), card);
    if (!card || it == DealCards.end()) {
        engine::Debug::LogError("Card " + CardName(card.get()) +
                                " was played but is not in the hand; it stays where it is.");
        return false;
    }
    PileCheck check(*this, "UseCard");
    DealCards.erase(it);
    // Fade and Decay do not count for a played card, which is discarded; they act in
    // DestDealCards, where Consumption and Extinction are discarded in turn.
    const UseCode use = card->GetUseCode();
    if (use == UseCode::Consumption)
        ConCards.push_back(card);
    else if (use == UseCode::Extinction)
        check.Leave(card.get());
    else
        DisCards.push_back(card);
    return true;
}

void DeckRecord::DestDealCards() {
    PileCheck check(*this, "DestDealCards");
    for (const SkillRecordPtr& card : DealCards) {
        card->Dested();
        const UseCode use = card->GetUseCode();
        if (use == UseCode::Fade)
            ConCards.push_back(card);
        else if (use == UseCode::Decay)
            check.Leave(card.get());
        else
            DisCards.push_back(card);
    }
    // Until this point each card filed above is in two piles; the check compares only after the
    // hand is emptied.
    DealCards.clear();
}

// The cards stay in the hand; InitBattle clears it for the next battle.
void DeckRecord::FinishDealCards() {
    for (const SkillRecordPtr& card : DealCards)
        if (card) card->Dested();
}

int DeckRecord::PileCount(const SkillRecordPtr& card) const {
    int copies = 0;
    for (const auto* pile : {&DeckCards, &DealCards, &DisCards, &ConCards})
        copies += static_cast<int>(std::count(pile->begin(), pile->end(), card));
    return copies;
}

void DeckRecord::FinishBattle() {
    for (auto& card : SkillList)
        if (card) card->FinishedBattle();
    FinishDealCards();
}

}  // namespace game
