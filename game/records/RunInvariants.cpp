/*
 * Tests a run against its rules and gathers a message for each breach instead of stopping at the
 * first. Money and food are checked in any case; life, deck size and battle piles need a hero and
 * are skipped without one. The pile check goes by card object, not by ID, so two copies of the
 * same skill count as two cards.
 */
#include "game/records/RunInvariants.h"

#include <unordered_map>

#include "game/records/GameRules.h"
#include "game/records/SkillRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace game {

namespace {

std::string CardName(const SkillRecord& card) {
    return "\"" + card.GetID() + "\" #" + std::to_string(card.Order());
}

void CheckPiles(DeckRecord& deck, std::vector<std::string>& broken) {
    // The order decides which pile a message names first: a card in both the hand and the discard
    // pile is reported as in the hand and in the discard pile.
    const std::pair<const char*, const std::vector<SkillRecordPtr>*> piles[] = {
        {"draw pile", &deck.DeckCards}, {"hand", &deck.DealCards}, {"discard pile", &deck.DisCards},
        {"consumed pile", &deck.ConCards}};
    std::unordered_map<const SkillRecord*, std::string> seen;  // owned card -> first pile it was found in
    std::unordered_map<const SkillRecord*, bool> owned;
    for (const auto* list : {&deck.SkillList, &deck.DungeonDeckCards})
        for (const auto& card : *list)
            if (card) owned[card.get()] = true;
    for (const auto& [pile, cards] : piles)
        for (const auto& card : *cards) {
            if (!card) {
                broken.push_back(std::string("an empty card in the ") + pile);
                continue;
            }
            // A card made during the battle may be added several times at once; an owned one is one card.
            if (!owned.count(card.get())) continue;
            // An existing entry is left alone by emplace, so the first pile found keeps its name.
            // A card met three times gives two messages.
            auto [it, first] = seen.emplace(card.get(), pile);
            if (!first)
                broken.push_back("card " + CardName(*card) + " is in the " + it->second + " and in the " + pile);
        }
}

}  // namespace

std::vector<std::string> CheckRunInvariants(TeamRecord& team) {
    std::vector<std::string> broken;
    if (team.Money < 0) broken.push_back("money is " + std::to_string(team.Money));
    if (team.Food < 0) broken.push_back("food is " + std::to_string(team.Food));
    if (UnitRecord* hero = team.HeroRecord.get()) {
        const int life = hero->GetLP();
        const int max = hero->GetMaxLP();
        if (life < 0 || life > max)
            broken.push_back("life is " + std::to_string(life) + " of " + std::to_string(max));
        DeckRecord& deck = hero->DeckRecord();
        // Only SkillList counts towards the limit, not DungeonDeckCards, and a deck of exactly
        // MAX_DECK cards passes.
        const size_t size = deck.SkillList.size();
        if (size > static_cast<size_t>(GameRules::MAX_DECK))
            broken.push_back("the deck holds " + std::to_string(size) + " cards, above " +
                             std::to_string(GameRules::MAX_DECK));
        CheckPiles(deck, broken);
    }
    return broken;
}

}  // namespace game
