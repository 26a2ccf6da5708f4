#include "game/records/DeckRecord.h"

#include <algorithm>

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

}  // namespace

void DeckRecord::AddSkillList(DeckType deckType, SkillRecordPtr record, int num, bool isEffect) {
    if (!record || deckType == DeckType::None) return;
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
    int count = std::min(num, static_cast<int>(candidates.size()));
    std::vector<SkillRecordPtr> result;
    for (int i = 0; i < count; ++i) {
        int pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        result.push_back(candidates[pick]);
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
    _orderDeck = _orderSkill + 1;
    DeckCards.clear();
    for (auto& card : SkillList) AddDeck(card, 1, false);
    for (auto& card : DungeonDeckCards) AddDeck(card, 1, false);
    IsDeal = false;
    DealCards.clear();
    DisCards.clear();
    ConCards.clear();
}

SkillRecordPtr DeckRecord::DrawCard(const std::string& skillID) {
    if (!skillID.empty()) {
        auto card = std::make_shared<SkillRecord>(skillID, 1, 0, 0);
        DealCards.push_back(card);
        return card;
    }
    if (DeckCards.empty() && !DisCards.empty()) {
        auto discards = std::move(DisCards);
        DisCards.clear();
        for (auto& card : discards) AddDeck(card, 1, false);
    }
    if (DeckCards.empty() || static_cast<int>(DealCards.size()) >= GameRules::MAX_DEAL) return nullptr;
    int pick = engine::Random::Range(0, static_cast<int32_t>(DeckCards.size()));
    auto card = DeckCards[pick];
    DealCards.push_back(card);
    DeckCards.erase(std::find(DeckCards.begin(), DeckCards.end(), card));
    return card;
}

void DeckRecord::AddDeck(SkillRecordPtr record, int num, bool isEffect) {
    if (!record) return;
    if (record->Order() == 0) record->SetOrder(_orderDeck++);
    for (int i = 0; i < num; ++i) {
        DeckCards.push_back(record);
        if (isEffect) Announce(record, false);
    }
}

std::vector<SkillRecordPtr> DeckRecord::ReturnCosumptionDeck(int n, const std::string& category) {
    std::vector<SkillRecordPtr> candidates;
    for (auto& card : ConCards)
        if (category.empty() || ToString(card->GetCategoryCode()) == category) candidates.push_back(card);
    std::vector<SkillRecordPtr> returned;
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        int pick = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        auto card = candidates[pick];
        candidates.erase(candidates.begin() + pick);
        ConCards.erase(std::find(ConCards.begin(), ConCards.end(), card));
        AddDeck(card, 1, true);
        returned.push_back(card);
    }
    return returned;
}

void DeckRecord::FinishBattle() {
    for (auto& card : SkillList)
        if (card) card->FinishedBattle();
}

}  // namespace game
