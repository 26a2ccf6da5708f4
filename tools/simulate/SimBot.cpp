/*
 * Picks a move by scoring the options with integer arithmetic, and leaves carrying it out to the
 * caller. Card and item choices in battle rest on PreviewSum, which adds up the power
 * SkillDirector gives for the elements matching a skill code and a target filter. Rewards and
 * swaps use CardValue instead, a worth per point of cost. The bot holds no state of its own: it
 * reads the records it is given, and a choice of target travels through the hero's TargetNo. Some
 * choices draw from engine::Random, so a change in when they are reached shifts every later draw
 * of a seeded run.
 */
#include "tools/simulate/SimBot.h"

#include <algorithm>
#include <climits>

#include "engine/core/Random.h"
#include "game/battle/SkillDirector.h"
#include "game/data/QuestParams.h"
#include "game/data/SkillParams.h"
#include "game/records/GameRules.h"
#include "game/records/PlayRecord.h"
#include "game/records/TeamRecord.h"
#include "game/records/UnitRecord.h"

namespace sim {

using namespace game;

namespace {

bool IsEnemyTarget(TargetCode target) {
    return target == TargetCode::Enemy || target == TargetCode::EnemyAll || target == TargetCode::EnemyRandom;
}

// A boot of 0 or less still counts as one hit, so 0 and 1 both give 1, and 3 gives 3.
int Repetitions(const SkillElement& element) {
    return std::max(1, element.boot);
}

// Sum of one code's previewed power over the card's use elements (aimed as `aim` wants).
template <class Aim>
int PreviewSum(const SkillRecord& card, UnitRecord& hero, SkillCode code, Aim aim) {
    // A card without a row previews as 0, which the callers read as having no effect of that kind.
    const SkillParams* row = card.SkillParams();
    if (!row) return 0;
    int sum = 0;
    for (const auto& element : row->UseElement) {
        // Target codes are relative to the card's user, so the same filter serves the hero's cards
        // and the monsters' cards.
        if (element.SkillCode != code || !aim(element.Target)) continue;
        const int power = SkillDirector::GetSkillPower(hero, &element, card, false);
        // Power of zero or less is left out so that it cannot cancel another element. Power 6 with
        // boot 3 adds 18.
        if (power > 0) sum += power * Repetitions(element);
    }
    return sum;
}

bool Alive(const std::shared_ptr<UnitRecord>& unit) {
    return unit && unit->GetLP() > 0;
}

}  // namespace

// All three kinds of points must suffice together, and an exact match is enough.
bool SimBot::IsAffordable(const SkillRecord& card, UnitRecord& hero) {
    return SkillDirector::GetSkillPoint(card, hero, false) <= hero.GetPoint(PointCode::SkillPoint) &&
           SkillDirector::GetArrowPoint(card, hero) <= hero.GetPoint(PointCode::ArrowPoint) &&
           SkillDirector::GetMaterialPoint(card, hero) <= hero.GetPoint(PointCode::MaterialPoint);
}

int SimBot::PreviewDamage(const SkillRecord& card, UnitRecord& hero, UnitRecord& target) {
    // Guard comes off the total once, not off each hit: three hits of 5 against a guard of 6 give
    // 15 - 6 = 9. Randomly aimed elements count in full, as if they all landed on this target.
    const int raw = PreviewSum(card, hero, SkillCode::Damage, IsEnemyTarget);
    // Guard soaks the hits first; what gets through is what the player reads off the monster's panel.
    return std::max(0, raw - target.GetStance(StanceCode::Guard));
}

int SimBot::PreviewGuard(const SkillRecord& card, UnitRecord& hero) {
    return PreviewSum(card, hero, SkillCode::Guard, [](TargetCode t) { return t == TargetCode::Self || t == TargetCode::Team || t == TargetCode::FriendAll; });
}

int SimBot::PreviewHeal(const SkillRecord& card, UnitRecord& hero) {
    return PreviewSum(card, hero, SkillCode::Recovery, [](TargetCode t) { return t == TargetCode::Self || t == TargetCode::Team || t == TargetCode::FriendAll; });
}

int SimBot::PreviewSelfDamage(const SkillRecord& card, UnitRecord& hero) {
    return PreviewSum(card, hero, SkillCode::Damage, [](TargetCode t) { return t == TargetCode::Self; });
}

int SimBot::IncomingDamage(UnitRecord& hero, const Monsters& monsters) {
    (void)hero;
    int sum = 0;
    for (const auto& monster : monsters) {
        // A non-empty result from GetIsActionable means the monster cannot act, so its next skill
        // is no threat.
        if (!Alive(monster) || !monster->GetIsActionable().empty()) continue;
        const SkillRecordPtr next = monster->GetNextSkill(false);
        if (!next) continue;
        // The monster is passed as the user of its own card, so the enemy targets here are on the
        // hero's side.
        sum += PreviewSum(*next, *monster, SkillCode::Damage, IsEnemyTarget);
    }
    return sum;
}

int SimBot::CardValue(const SkillRecord& card, UnitRecord& hero) {
    const SkillParams* row = card.SkillParams();
    // Half of INT_MIN ranks below real cards, yet ChooseSkill can still double it without
    // overflow.
    if (!row || row->UseElement.empty()) return INT_MIN / 2;
    int worth = 0;
    for (const auto& element : row->UseElement) {
        const int power = std::max(0, SkillDirector::GetSkillPower(hero, &element, card, false)) * Repetitions(element);
        switch (element.SkillCode) {
            case SkillCode::Damage:
                // Hitting all monsters is worth half as much again, however many there are: power
                // 8 counts as 12.
                worth += element.Target == TargetCode::EnemyAll ? power * 3 / 2 : power;
                break;
            case SkillCode::Guard:
                worth += power * 3 / 4;
                break;
            case SkillCode::Recovery:
                worth += power / 2;
                break;
            default:
                // Effects without a comparable power get a flat 2, whatever their strength.
                worth += 2;
                break;
        }
    }
    // Five material points weigh as one skill or arrow point, and the integer division makes four
    // or fewer count as nothing.
    const int cost = SkillDirector::GetSkillPoint(card, hero, false) + SkillDirector::GetArrowPoint(card, hero) +
                     SkillDirector::GetMaterialPoint(card, hero) / 5;
    // The factor 10 keeps a digit that the division would lose: worth 7 at cost 2 gives 35, not 3.
    // The floor of 1 lets free cards through without dividing by zero.
    return worth * 10 / std::max(1, cost);
}

// Tries its aims in a fixed order: a kill, then guard, then healing, then the best mixed score.
// Each step returns as soon as it finds a card, so the later steps may assume that no playable
// card kills.
SkillRecordPtr SimBot::ChooseCard(UnitRecord& hero, const Monsters& monsters,
                                  const std::vector<SkillRecordPtr>& refused) const {
    std::vector<SkillRecordPtr> playable;
    for (const auto& card : hero.DeckRecord().DealCards) {
        // Refused cards are matched by pointer, so a second copy of the same card in the hand
        // stays available.
        if (!card || std::find(refused.begin(), refused.end(), card) != refused.end()) continue;
        const SkillParams* row = card->SkillParams();
        if (!row || row->UseElement.empty() || !IsAffordable(*card, hero)) continue;
        // Nobody pays a card's toll in life with the life it would take.
        if (PreviewSelfDamage(*card, hero) >= hero.GetLP()) continue;
        playable.push_back(card);
    }
    if (playable.empty()) return nullptr;

    std::vector<UnitRecord*> living;
    for (const auto& m : monsters)
        if (Alive(m)) living.push_back(m.get());
    // Besides ending the turn, this guarantees that the search for the weakest monster below has
    // an element to return.
    if (living.empty()) return nullptr;
    auto aim = [&](UnitRecord* target) { hero.TargetNo = target->PositionNo; };

    // A kill first: the cheapest card that fells a monster, on the toughest one it can fell.
    SkillRecordPtr lethal;
    // Stays null until the first kill is found. That kill wins on cost against INT_MAX, so the tie
    // test reads the target only once it is set.
    UnitRecord* lethalTarget = nullptr;
    int lethalCost = INT_MAX;
    for (const auto& card : playable)
        for (UnitRecord* target : living) {
            const int damage = PreviewDamage(*card, hero, *target);
            if (damage <= 0 || damage < target->GetLP()) continue;
            const int cost = SkillDirector::GetSkillPoint(*card, hero, false);
            // With two kills at cost 1, on monsters with 5 and 9 life, the one with 9 is taken.
            // Arrow and material points play no part in this comparison.
            if (cost < lethalCost || (cost == lethalCost && target->GetLP() > lethalTarget->GetLP())) {
                lethal = card;
                lethalTarget = target;
                lethalCost = cost;
            }
        }
    if (lethal) {
        aim(lethalTarget);
        return lethal;
    }

    const int maxLife = hero.GetMaxLP();
    // Guard already standing is deducted, so playing guard cards lowers the threat on the next
    // call. With 40 maximum life, 16 incoming and 4 guard, the threat is 12, and 12 * 4 reaches
    // 40, so the hero guards.
    const int threat = IncomingDamage(hero, monsters) - hero.GetStance(StanceCode::Guard);
    // Guard when the coming blows hurt: a quarter of the life or more, or enough to fell the hero.
    if (threat > 0 && (threat * 4 >= maxLife || threat >= hero.GetLP())) {
        SkillRecordPtr best;
        // Starting at 0 with a strict comparison keeps out cards that give no guard; if none gives
        // any, the choice falls through to the next step.
        int bestGuard = 0;
        for (const auto& card : playable)
            if (int guard = PreviewGuard(*card, hero); guard > bestGuard) {
                best = card;
                bestGuard = guard;
            }
        if (best) return best;
    }
    // Mend when low.
    if (hero.GetLP() * 5 < maxLife * 2) {
        // Reached below two fifths of the maximum: with 40, life 15 qualifies (75 < 80) and 16
        // does not.
        SkillRecordPtr best;
        int bestHeal = 0;
        for (const auto& card : playable)
            if (int heal = PreviewHeal(*card, hero); heal > bestHeal) {
                best = card;
                bestHeal = heal;
            }
        if (best) return best;
    }
    // Otherwise the most damage, on the weakest monster (fewest blows come back next turn).
    UnitRecord* weakest = *std::min_element(living.begin(), living.end(),
                                            [](UnitRecord* a, UnitRecord* b) { return a->GetLP() < b->GetLP(); });
    SkillRecordPtr best;
    int bestScore = INT_MIN;
    for (const auto& card : playable) {
        // Damage weighs 4, useful guard 3 and useful healing 2. A card with 6 damage scores 24,
        // while one with 10 guard against a threat of 5 scores only 15.
        int score = 0;
        for (UnitRecord* target : living) {
            const SkillParams* row = card->SkillParams();
            const bool all = std::any_of(row->UseElement.begin(), row->UseElement.end(),
                                         [](const SkillElement& e) { return e.Target == TargetCode::EnemyAll; });
            if (all || target == weakest) score += PreviewDamage(*card, hero, *target);
        }
        // Guard beyond the coming blows and healing beyond the lost life are wasted.
        score = score * 4 + std::min(PreviewGuard(*card, hero), std::max(0, threat)) * 3 +
                std::min(PreviewHeal(*card, hero), maxLife - hero.GetLP()) * 2;
        // Cards that do something else (conditions, points, draws) are worth a play when nothing hits.
        if (score == 0) score = 1;
        // On equal scores the card dealt earlier stays.
        if (score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    aim(weakest);
    return best;
}

int SimBot::ChooseItem(UnitRecord& hero) const {
    // Items wait until life is below a third: with 40 maximum, 13 qualifies and 14 does not.
    if (hero.GetLP() * 3 >= hero.GetMaxLP()) return -1;
    const auto items = hero.GetItemList();
    // Takes the first healing item, not the strongest. Empty slots are skipped but still counted,
    // so the index fits the item list.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && PreviewHeal(*items[i], hero) > 0) return static_cast<int>(i);
    return -1;
}

int SimBot::ChooseTurn(const TeamRecord& team) const {
    // The fields ahead show their picture and the number of monsters: a weak hero walks round
    // battles, a healthy one takes the fight (and its reward); quests and traders are welcome.
    UnitRecord* hero = team.HeroRecord.get();
    const bool healthy = hero && hero->GetLP() * 2 >= hero->GetMaxLP();
    int score[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto& next = team.NextDungeonRecords[i];
        if (!next) {
            score[i] = -1000;
            continue;
        }
        const int count = next->GetMosnterCount();
        // Three monsters add 7 for a healthy hero and take off 30 for a weak one.
        if (count > 0) score[i] += healthy ? 10 - count : -10 * count;
        if (!next->QuestID.empty()) score[i] += 6;
        if (next->NpcID != NpcCode::None) score[i] += hero && hero->GetLP() < hero->GetMaxLP() ? 8 : 3;
    }
    // Only a tie uses up a random number, and two absent fields tie as well.
    if (score[0] == score[1]) return engine::Random::Range(0, 2);
    return score[0] > score[1] ? 0 : 1;
}

int SimBot::ChooseQuest(const QuestParams& quest, const TeamRecord& team) const {
    int best = -1;
    for (int i = 0; i < 2 && i < static_cast<int>(quest.Selects().size()); ++i) {
        // A choice counts only if both its outcomes exist and the team can pay for it.
        if (!quest.GetSuccessedResult(i) || !quest.GetFailedResult(i) || team.GetIsLackMoney(quest.GetCost(i)))
            continue;
        if (best < 0 || team.QuestRate[i] > team.QuestRate[best]) best = i;
    }
    return best;
}

int SimBot::ChooseSkill(const std::vector<SkillRecordPtr>& offers, UnitRecord& hero) const {
    int best = -1, bestValue = INT_MIN;
    for (size_t i = 0; i < offers.size(); ++i) {
        if (!offers[i]) continue;
        const int value = CardValue(*offers[i], hero);
        if (value > bestValue) {
            best = static_cast<int>(i);
            bestValue = value;
        }
    }
    // A card worse than what the deck deals on average only thins the hand.
    if (best >= 0) {
        const auto& deck = hero.DeckRecord().SkillList;
        long sum = 0;
        int n = 0;
        for (const auto& card : deck)
            if (card) {
                sum += CardValue(*card, hero);
                ++n;
            }
        // The best offer must reach half the deck's average: against an average of 40, a value of
        // 20 is taken and 19 is passed. An empty deck takes the best offer.
        if (n > 0 && bestValue * 2 < sum / n) return -1;
    }
    return best;
}

int SimBot::ChooseEquipment(const std::vector<EquipmentStatusPtr>& offers) const {
    if (offers.empty()) return -1;
    return engine::Random::Range(0, static_cast<int32_t>(offers.size()));
}

int SimBot::ChooseItem(const std::vector<SkillRecordPtr>& offers, UnitRecord& hero) const {
    int best = -1, bestHeal = 0;
    // The first offer present is taken even if it heals nothing, and only a stronger heal replaces
    // it.
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i])
            if (int heal = PreviewHeal(*offers[i], hero); heal > bestHeal || best < 0) {
                best = static_cast<int>(i);
                bestHeal = heal;
            }
    return best;
}

// Cards without elements have the lowest CardValue, so they are the first to go.
int SimBot::WeakestCard(UnitRecord& hero) const {
    const auto& deck = hero.DeckRecord().SkillList;
    int weakest = -1, value = INT_MAX;
    for (size_t i = 0; i < deck.size(); ++i)
        if (deck[i])
            if (int v = CardValue(*deck[i], hero); v < value) {
                weakest = static_cast<int>(i);
                value = v;
            }
    return weakest;
}

void SimBot::BuyUpgrades(PlayRecord& play) {
    // Each round buys at most one food upgrade and one step of each spec, which spreads the fame.
    // A round without a purchase ends the loop, and the cap bounds it in any case.
    for (int round = 0; round < 1000; ++round) {
        bool bought = false;
        // Food is bought only when it costs at most a quarter of the fame: up to 25 out of 100.
        // The call stands left of the || so that an earlier purchase cannot skip it; the spec line
        // relies on the same order.
        if (play.GetFoodUpCost() <= play.GetFame() / 4) bought = play.SetFoodUp() || bought;
        for (int spec = 0; spec < 10; ++spec) bought = play.SetSpecUp(spec) || bought;
        if (!bought) return;
    }
}

}  // namespace sim
